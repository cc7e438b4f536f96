// A neighbour that only adds to a save is told in the status line, once per login, never in a box.
#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

TEST(NichtVerfuegbarImStatus, TellsTheTextOnceInTheStatusLine) {
    frame::ScriptedMessageService script;
    QStringList shown;
    const auto connection = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&shown](const QString& text) { shown << text; });
    const QString text = QString::fromUtf8("Beim Drucken ausgelassen: email1 nicht verfügbar");
    frame::forgetStatusTextsTold();
    frame::nichtVerfuegbarImStatus("email1", text);
    frame::nichtVerfuegbarImStatus("email1", text);
    frame::forgetStatusTextsTold();
    frame::nichtVerfuegbarImStatus("email1", text);
    QObject::disconnect(connection);
    EXPECT_EQ(shown, (QStringList{text, text}));
    EXPECT_TRUE(script.shown().empty());
}

}  // namespace
}  // namespace mivo
