#pragma once

#include <QObject>
#include <QString>

namespace mivo::navigator::views {

// The event sink of the mail sender while the bulk mail form sends: success and failure
// flags, the failure's text in a box, progress and state in the status line.
class Mailhandler : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool lerror = false;
    bool lsuccess = false;

public slots:
    void sendSuccesful();
    void sendFailed(const QString& cerror);
    void progress(int npercent);
    void status(const QString& cstatus);
};

}  // namespace mivo::navigator::views
