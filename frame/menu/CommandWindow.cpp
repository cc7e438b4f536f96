#include "frame/menu/CommandWindow.h"

#include "frame/core/AppContext.h"
#include "frame/errors/UserError.h"
#include "platform/expr/Commands.h"
#include "platform/expr/ExprError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mivo::frame {

QString befehlWarningText() {
    return QStringLiteral("Achtung! Die Benutzung dieses Programmes ist nur \n"
                          "auf Anweisung von Mitarbeitern der Fa. Tessavorn zulässig\n"
                          "Durch unsachgemäße Nutzung können Daten unwiderruflich zerstört werden!");
}

BefehlAccess befehlAccess(const UserSession& user, bool developmentMode, const QString& passwortschutz) {
    BefehlAccess a;
    const bool admin = user.nuserlogin == 1 || user.luseradmin ||
                       user.cuserberechtigung.trimmed().compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0;
    if (user.nuserlogin <= 0) {
        a.refusal = QStringLiteral("Das Befehlsfenster kann nur nach der Anmeldung eines Administrators geöffnet werden.");
        return a;
    }
    if (!admin) {
        a.refusal = QStringLiteral("Das Befehlsfenster ist nur für Administratoren freigegeben.");
        return a;
    }
    a.allowed = true;
    a.lockPanel = !developmentMode && passwortschutz.trimmed() == QLatin1String("1");
    return a;
}

BefehlRun runBefehl(const expr::CommandRegistry& registry, const QString& text, expr::Variables& variables) {
    BefehlRun r;
    try {
        const expr::Script script = expr::Script::compile(text, registry);
        const expr::RunResult result = script.run(registry, variables);
        if (!result.ok) {
            r.output << QStringLiteral("Fehler in Zeile %1: %2").arg(result.line).arg(result.message);
            return r;
        }
    } catch (const expr::ExprError& e) {
        r.output << e.text();
        return r;
    } catch (const std::exception& e) {
        r.output << userErrorMessage(e);
        return r;
    }
    r.ok = true;
    r.output << QStringLiteral("Script ausgeführt");
    return r;
}

QString fxsFileName(const QString& chosen) {
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".fxs");
}

bool saveFxs(const QString& file, const QString& text, QString* error) {
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: %2").arg(file, f.errorString());
        return false;
    }
    return true;
}

std::optional<QString> loadFxs(const QString& file, QString* error) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2").arg(file, f.errorString());
        return std::nullopt;
    }
    return QString::fromUtf8(f.readAll());
}

}  // namespace mivo::frame
