#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>

namespace mivo::test {

// Collects the support log's lines on missing neighbours (category mivo.hooks) while it lives.
class HookLog {
public:
    HookLog() {
        QLoggingCategory::setFilterRules(QStringLiteral("mivo.hooks.info=true"));
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category && QByteArray(context.category) == "mivo.hooks")
                lines() << text;
        });
    }
    ~HookLog() { qInstallMessageHandler(previous_); }
    HookLog(const HookLog&) = delete;
    HookLog& operator=(const HookLog&) = delete;

    static QStringList& lines() {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace mivo::test
