#pragma once
// The robot's workplace: a tenant made as `mivo --neuer-mandant` makes it, the program folder
// with the shipped registry and layouts, the administrator logged in and the main window
// standing, as after a login. Throws when the tenant cannot be made.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QMainWindow;

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class LocalSettings;
class ScopedAppContext;
}  // namespace mivo::frame

namespace mivo::test {

class RobotMandant {
public:
    // `quelle`: the source tree, whose menu/, reports/ and shipped/tables the program folder takes.
    explicit RobotMandant(const QString& quelle);
    ~RobotMandant();
    RobotMandant(const RobotMandant&) = delete;
    RobotMandant& operator=(const RobotMandant&) = delete;

    db::Database& db() { return *tenant_; }

private:
    QTemporaryDir home_;
    std::unique_ptr<db::Database> tenant_;
    std::unique_ptr<frame::ScopedAppContext> context_;
    std::unique_ptr<frame::LocalSettings> settings_;
    std::unique_ptr<QMainWindow> hauptfenster_;
};

}  // namespace mivo::test
