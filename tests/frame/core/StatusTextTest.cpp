// What a save leaves out is told in the status line once per login, not at every save.
#include "frame/core/AppEvents.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(StatusTextOnce, TellsEachTextOnceUntilTheNextLogin) {
    QStringList shown;
    const auto connection = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&shown](const QString& text) { shown << text; });
    // The set of texts already told outlasts a single call, so it is emptied first; a text told
    // earlier in this process would otherwise be missing from the list.
    frame::forgetStatusTextsTold();
    frame::setStatusTextOnce(QStringLiteral("a nicht verfügbar"));
    frame::setStatusTextOnce(QStringLiteral("a nicht verfügbar"));
    frame::setStatusTextOnce(QStringLiteral("b nicht verfügbar"));
    // The plain setter keeps no memory: the same text twice in a row is signalled twice.
    frame::setStatusText(QStringLiteral("gespeichert"));
    frame::setStatusText(QStringLiteral("gespeichert"));
    frame::forgetStatusTextsTold();
    frame::setStatusTextOnce(QStringLiteral("a nicht verfügbar"));
    // The lambda holds a reference to the local list, so the connection must end before this
    // function returns.
    QObject::disconnect(connection);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("a nicht verfügbar"), QStringLiteral("b nicht verfügbar"),
                                  QStringLiteral("gespeichert"), QStringLiteral("gespeichert"),
                                  QStringLiteral("a nicht verfügbar")}));
}

}  // namespace
}  // namespace mivo
