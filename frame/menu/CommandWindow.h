#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mivo::expr {
class CommandRegistry;
class Variables;
}

namespace mivo::frame {

struct UserSession;

// The command window `befehl`: command text of our command language run against the tenant.
inline constexpr const char* kBefehlCaption = "Befehlsfenster";
QString befehlWarningText();
inline constexpr const char* kBefehlWarningCaption = "Achtung!!!!";

// Whether the window may open for this login. Only an administrator (user 1, the admin flag or
// "ADMIN" rights) may run command text; without a login it stays shut.
struct BefehlAccess {
    bool allowed = false;
    bool lockPanel = false;  // the administrator lock panel must be passed first
    QString refusal;         // German message when refused
};
BefehlAccess befehlAccess(const UserSession& user, bool developmentMode, const QString& passwortschutz);

// Runs the whole text as one script. The output lines end with "Script ausgeführt" when it ran,
// or name the failing line.
struct BefehlRun {
    bool ok = false;
    QStringList output;
};
BefehlRun runBefehl(const expr::CommandRegistry& registry, const QString& text, expr::Variables& variables);

// Save and load of the text as an `.fxs` file (UTF-8). A name without extension gets ".fxs".
QString fxsFileName(const QString& chosen);
bool saveFxs(const QString& file, const QString& text, QString* error = nullptr);
std::optional<QString> loadFxs(const QString& file, QString* error = nullptr);

}  // namespace mivo::frame
