#include "frame/core/StartModes.h"

#include "frame/core/StartupSequence.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/ErrorLog.h"
#include "platform/hooks/HookCatalog.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::frame {

namespace {

using K = ModeKind;
using M = ModeMatch;
using D = ModeFolder;
using U = ModeUser;

StartModeSpec row(const char* word, M match, int step, K kind, D folder, U user, int userId, const char* loginName,
                  const char* errorLog, const char* runs, const char* subsystem, bool autoLogoff = false) {
    StartModeSpec s;
    s.word = QString::fromUtf8(word);
    s.match = match;
    s.step = step;
    s.kind = kind;
    s.folder = folder;
    s.user = user;
    s.userId = userId;
    s.loginName = QString::fromUtf8(loginName);
    s.errorLog = QString::fromUtf8(errorLog);
    s.runs = QString::fromUtf8(runs);
    s.subsystem = QString::fromUtf8(subsystem);
    s.autoLogoff = autoLogoff;
    return s;
}

const char* const kTime = "Zeiterfassung";
const char* const kStock = "Lager und Wareneingang";
const char* const kCad = "CAD- und Ausschreibungsaustausch";
const char* const kOffice = "Kommunikation und Office";

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString withDaten(const QString& programFolder, const QString& suffix) {
    return QDir(programFolder).filePath(suffix.isEmpty() ? QStringLiteral("daten") : QStringLiteral("daten.") + suffix);
}

}  // namespace

StartModes::StartModes() {
    // The order is the order of the tests: a prefix word before the shorter one it begins with.
    table_ = {
        row("velmorabde", M::Prefix, 5, K::Batch, D::Own, U::Own, 0, "", "", "velmorabde", kTime),
        row("kaba", M::Prefix, 5, K::Batch, D::Own, U::Own, 0, "", "", "kaba", kTime),
        row("jevzeit2", M::Prefix, 5, K::Kiosk, D::Own, U::Own, 0, "", "", "jevzeit2", kTime),
        row("jevzeit", M::Prefix, 5, K::Kiosk, D::Own, U::Own, 0, "", "", "jevzeit", kTime),
        row("finetime2", M::Prefix, 5, K::Batch, D::ProgramDaten, U::Own, 0, "", "", "finetime2", kTime),
        row("finetime", M::Prefix, 5, K::Batch, D::ProgramDaten, U::Own, 0, "", "", "finetime", kTime),
        row("datafox", M::Exact, 5, K::Batch, D::Value2AsTenant, U::Own, 0, "", "dataFoxSync", "datafox", kTime),
        row("reorganisation", M::Exact, 5, K::Batch, D::Value2AsFolder, U::Own, 0, "Reorganisation", "werkzeugverwaltung",
            "reorganisation", "Datenbankschema und Update"),
        row("pmcimport", M::Prefix, 20, K::Batch, D::Resolved, U::Fixed, 999, "", "", "autopmcimportcontrol", kCad),
        row("sqlsync", M::Exact, 20, K::Batch, D::Resolved, U::Value3Number, 9991, "", "", "sqlsync", "Anwendungsrahmen"),
        row("lager2", M::Prefix, 20, K::Kiosk, D::Resolved, U::Fixed, 999, "", "", "bestandsbuchung3", kStock),
        row("excel", M::AsWritten, 20, K::Batch, D::Resolved, U::Fixed, 999, "", "", "exceladresse", "Adressen und Kontakte"),
        row("logisync", M::Prefix, 22, K::Interactive, D::Resolved, U::Login, 0, "", "", "logiSync", kCad),
        row("befehl", M::PrefixAnyCase, 22, K::Kiosk, D::None, U::Fixed, 0, "", "", "befehl", "Anwendungsrahmen"),
        row("support", M::Prefix, 22, K::Kiosk, D::Resolved, U::Fixed, 0, "", "", "support", kOffice),
        row("zeiterfassung", M::Exact, 22, K::Kiosk, D::Value3, U::Value2Number, 999, "Zeiterfassung", "zeiterfassung",
            "terminal", kTime, true),
        row("planung", M::Prefix, 22, K::Kiosk, D::Resolved, U::Fixed, 990, "", "planung", "wisbekplanung1",
            "Produktionsplanung und Kapazität"),
        row("signalsteuerung", M::Exact, 22, K::Kiosk, D::Resolved, U::Fixed, 0, "", "signalsteuerung", "pausenhupe", kTime),
        row("terminal3", M::Exact, 22, K::Kiosk, D::Value3, U::Value2Number, 999, "", "zeiterfassung", "tag4b", kTime, true),
        row("terminal", M::Exact, 22, K::Kiosk, D::Value3, U::Fixed, 0, "", "zeiterfassung", "anmeldungterminal", kTime, true),
        row("jahresumsatz", M::Exact, 22, K::Batch, D::Value3, U::Fixed, 0, "", "jahresumsatz", "jahresumsatz", "Statistik",
            true),
        row("terminal2", M::Exact, 22, K::Kiosk, D::Value3, U::Fixed, 0, "", "zeiterfassung", "anmeldungterminal4", kTime,
            true),
        row("terminal5", M::Exact, 22, K::Kiosk, D::Value3, U::Fixed, 0, "", "zeiterfassung", "anmeldungterminal5", kTime,
            true),
        row("sqlimport", M::Exact, 20, K::Batch, D::Value3, U::Fixed, 0, "", "", "sqlimport", "Anwendungsrahmen"),
        row("emailarchiv", M::Exact, 22, K::Kiosk, D::Value3, U::Fixed, 899, "", "emailErfassung", "emailevent", kOffice),
        row("werkzeugverwaltung", M::Exact, 22, K::Kiosk, D::Value3, U::Value2Number, 999, "Werkzeugverwaltung",
            "werkzeugverwaltung", "werkzeugverwaltung", kStock),
        row("lagerverwaltung", M::Exact, 22, K::Kiosk, D::Value3, U::Value2Number, 999, "Lagerverwaltung",
            "werkzeugverwaltung", "lager", kStock),
        row("mobilerscanner", M::Exact, 22, K::Batch, D::Value2AsFolder, U::Fixed, 204, "Mobiler Scanner", "dataFoxSync",
            "mobile_warenwirtschaft_import", kStock),
        row("ticket", M::Exact, 26, K::Interactive, D::Interactive, U::Login, 0, "", "", "ticket", "Support-Tickets"),
        row("mandant", M::Exact, 26, K::Interactive, D::Resolved, U::Login, 0, "", "", "mandant", "Anwendungsrahmen"),
        row("lager3", M::AsWritten, 42, K::Interactive, D::Interactive, U::Login, 0, "", "", "bestandsbuchung", kStock),
        row("fertigung", M::AsWritten, 42, K::Interactive, D::Interactive, U::Login, 0, "", "", "druckpos",
            "Auftragskalkulation und Nachkalkulation"),
        row("lager", M::AsWritten, 42, K::Interactive, D::Interactive, U::Login, 0, "", "", "bestandsbuchung2", kStock),
    };
    for (StartModeSpec& spec : table_) {
        if (spec.word == QLatin1String("logisync"))
            spec.goesOn = true;
        if (spec.word == QLatin1String("sqlimport")) {
            // It leaves before the tenant is opened: the target is checked first, so a refused
            // import leaves the source's files as they were.
            spec.requiredValues = 3;
            spec.usage = QStringLiteral("mivo sqlimport <Zielordner mit mivosql.cfg> <Datenordner des SQLite-Mandanten>");
        }
    }
}

StartModes& StartModes::instance() {
    static StartModes modes;
    return modes;
}

bool modeMatches(const StartModeSpec& spec, const QString& ctyp) {
    switch (spec.match) {
    case ModeMatch::Exact:
        return ctyp.toLower() == spec.word;
    case ModeMatch::Prefix:
        return ctyp.startsWith(spec.word);
    case ModeMatch::PrefixAnyCase:
        return ctyp.toLower().startsWith(spec.word);
    case ModeMatch::AsWritten:
        return ctyp == spec.word;
    }
    return false;
}

const StartModeSpec* StartModes::match(const QString& ctyp, bool excelAllowed) const {
    if (ctyp.isEmpty())
        return nullptr;
    for (const StartModeSpec& spec : table_) {
        if (spec.word == QLatin1String("excel") && !excelAllowed)
            continue;
        if (modeMatches(spec, ctyp))
            return &spec;
    }
    return nullptr;
}

const StartModeSpec* StartModes::find(const QString& word) const {
    for (const StartModeSpec& spec : table_)
        if (spec.word == word)
            return &spec;
    return nullptr;
}

bool StartModes::registerHandler(const QString& word, ModeHandler handler) {
    if (!find(word))
        return false;
    if (handler)
        handlers_[word] = std::move(handler);
    else
        handlers_.erase(word);
    return true;
}

const ModeHandler* StartModes::handler(const QString& word) const {
    const auto it = handlers_.find(word);
    return it == handlers_.end() ? nullptr : &it->second;
}

namespace {
const hooks::Declaration kModes("frame::startMode",
                                [](const QString& word) { return StartModes::instance().handler(word) != nullptr; });
}  // namespace

std::optional<int> modeUserId(const StartModeSpec& spec, const StartArguments& arguments) {
    switch (spec.user) {
    case ModeUser::Fixed:
        return spec.userId;
    case ModeUser::Value2Number:
        return number(arguments.s).value_or(spec.userId);
    case ModeUser::Value3Number:
        return number(arguments.cdpath).value_or(spec.userId);
    case ModeUser::Own:
    case ModeUser::Login:
        return std::nullopt;
    }
    return std::nullopt;
}

QString barcodeDataFolder(const os::PathMapper& mapper) {
    const QString firma = mapper.toLocal(QStringLiteral("O:\\mivo\\daten.Wesgo"));
    return QDir::cleanPath(QFileInfo(firma).isDir() ? firma : mapper.toLocal(QStringLiteral("O:\\mivo\\daten")));
}

QString modeDataFolder(const StartModeSpec& spec, const StartArguments& arguments, const QString& programFolder) {
    switch (spec.folder) {
    case ModeFolder::Value3:
        return arguments.cdpath.trimmed().isEmpty() ? QString() : QDir::cleanPath(arguments.cdpath.trimmed());
    case ModeFolder::Value2AsFolder:
        return arguments.s.trimmed().isEmpty() ? withDaten(programFolder, {}) : QDir::cleanPath(arguments.s.trimmed());
    case ModeFolder::Value2AsTenant:
        return withDaten(programFolder, arguments.s.trimmed());
    case ModeFolder::ProgramDaten:
        return withDaten(programFolder, {});
    case ModeFolder::Own:
    case ModeFolder::Resolved:
    case ModeFolder::None:
    case ModeFolder::Interactive:
        return {};
    }
    return {};
}

QString modeNotAvailableText(const StartModeSpec& spec) {
    return nichtVerfuegbarText(spec.runs,
                               QStringLiteral("Der Startmodus „%1“ ist in diesem Programm nicht verfügbar: „%2“ gehört zum "
                                              "Bereich %3, der noch nicht enthalten ist. Es wurde nichts geändert.")
                                   .arg(spec.word, spec.runs, spec.subsystem));
}

QString modeMissingValuesText(const StartModeSpec& spec, const StartArguments& arguments) {
    const QString values[] = {arguments.s, arguments.cdpath, arguments.ctext};
    for (int i = 2; i <= spec.requiredValues && i <= 4; ++i)
        if (values[i - 2].trimmed().isEmpty())
            return QStringLiteral("Dem Startmodus „%1“ fehlt der %2. Wert. Aufruf: %3").arg(spec.word).arg(i).arg(spec.usage);
    return {};
}

void applyModeIdentity(const StartModeSpec& spec, const StartArguments& arguments, AppContext& context) {
    if (const auto user = modeUserId(spec, arguments))
        context.user.nuserlogin = *user;
    if (spec.word == QLatin1String("planung")) {
        context.user.cuserlogin = arguments.ctyp;
        context.user.nsprache = 0;
        context.run.cfirma.clear();
    }
    else if (!spec.loginName.isEmpty())
        context.user.cuserlogin = spec.loginName;
    if (spec.autoLogoff)
        context.run.lautoabmelden = true;
    if (!spec.errorLog.isEmpty())
        setErrorLogLocation(context.paths.logFolder.isEmpty() ? errorLogFolder() : context.paths.logFolder, spec.errorLog);
}

}  // namespace mivo::frame
