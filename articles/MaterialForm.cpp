#include "articles/MaterialForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/menu/CsvLine.h"
#include "frame/menu/CsvTable.h"
#include "platform/expr/ExprError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

namespace mivo::articles {

namespace {

const QString kDatei = QStringLiteral("materialform.csv");

expr::Expression compileOrNote(const QString& text, QString& fehler) {
    if (text.trimmed().isEmpty())
        return {};
    try {
        return expr::Expression::compile(text);
    } catch (const expr::ExprError& e) {
        fehler = e.text();
        return {};
    }
}

// Bill-of-material fields (stu_) are read as the purchase position's (bdt_).
QString positionName(const expr::NameRef& ref) {
    if (ref.name.startsWith(QLatin1String("stu_"), Qt::CaseInsensitive))
        return QStringLiteral("bdt_") + ref.name.mid(4);
    return ref.name;
}

}  // namespace

QString formelfehlerMelden(const MaterialForm& form, const QString& routine, const QString& detail) {
    frame::ErrorInfo info;
    info.routine = routine;
    info.programFile = routine;
    info.message = QStringLiteral("Fehler in Formel der Materialform \"%1\"").arg(form.cform);
    info.detail = detail;
    info.retryAllowed = false;
    frame::errhand(info);
    return info.message + QStringLiteral(": ") + detail;
}

QString shippedDataFolder() {
    const QString folder = qEnvironmentVariable("MIVO_SHIPPED_DATA_DIR");
    if (!folder.isEmpty())
        return folder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sonstige tabellen"));
}

MaterialFormKatalog MaterialFormKatalog::laden(const QString& folder) {
    const QString path = QDir(folder).filePath(kDatei);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MaterialFormKatalog k;
        k.fehler_ = QStringLiteral("Die Materialformen können nicht gelesen werden: die Datei %1 fehlt oder ist nicht "
                                   "lesbar. Es stehen keine Materialformen zur Auswahl.")
                        .arg(QDir::toNativeSeparators(path));
        return k;
    }
    return ausText(QString::fromUtf8(file.readAll()), QDir::toNativeSeparators(path));
}

MaterialFormKatalog MaterialFormKatalog::ausText(const QString& text, const QString& source) {
    MaterialFormKatalog k;
    struct Stop {};
    try {
        frame::readCsvTable(
            text,
            {"mf_nid", "mf_cform", "mf_cformel", "mf_cabmess", "mf_csymbol", "mf_lbreit", "mf_ltief", "mf_ldu", "mf_ldu2",
             "mf_ldick"},
            [&](const frame::CsvRecord& r) {
                bool ok = false;
                const qint64 nid = r.get("mf_nid").trimmed().toLongLong(&ok);
                if (!ok || nid <= 0 || k.find(nid)) {
                    k.uebergangen_ << QStringLiteral("%1, Zeile %2: mf_nid \"%3\" ist keine neue Nummer")
                                          .arg(source)
                                          .arg(r.line)
                                          .arg(r.get("mf_nid"));
                    return;
                }
                MaterialForm f;
                f.nid = nid;
                f.cform = r.get("mf_cform").trimmed();
                f.cformel = r.get("mf_cformel").trimmed();
                f.cabmess = r.get("mf_cabmess").trimmed();
                f.csymbol = r.get("mf_csymbol").trimmed();
                f.lbreit = frame::csvLogical(r.get("mf_lbreit"));
                f.ltief = frame::csvLogical(r.get("mf_ltief"));
                f.ldu = frame::csvLogical(r.get("mf_ldu"));
                f.ldu2 = frame::csvLogical(r.get("mf_ldu2"));
                f.ldick = frame::csvLogical(r.get("mf_ldick"));
                f.formel = compileOrNote(f.cformel, f.formelFehler);
                const expr::Expression abmess = compileOrNote(f.cabmess, f.abmessFehler);
                if (!abmess.isNull())
                    f.abmess = abmess.withRenamedNames(positionName);
                k.formen_.push_back(std::move(f));
            },
            [&](int line, frame::CsvProblem problem, const QString& what) {
                if (problem == frame::CsvProblem::MissingColumn) {
                    k.fehler_ = QStringLiteral("Die Materialformen können nicht gelesen werden (%1): %2. Es stehen keine "
                                               "Materialformen zur Auswahl.")
                                    .arg(source, what);
                    throw Stop{};
                }
                k.uebergangen_ << QStringLiteral("%1, Zeile %2: %3").arg(source).arg(line).arg(what);
            });
    } catch (const Stop&) {
        k.formen_.clear();
    }
    return k;
}

const MaterialForm* MaterialFormKatalog::find(qint64 nid) const {
    if (nid <= 0)
        return nullptr;
    for (const MaterialForm& f : formen_)
        if (f.nid == nid)
            return &f;
    return nullptr;
}

const MaterialFormKatalog& materialformen() {
    static const std::unique_ptr<const MaterialFormKatalog> katalog = [] {
        auto k = std::make_unique<MaterialFormKatalog>(MaterialFormKatalog::laden(shippedDataFolder()));
        if (!k->fehler().isEmpty())
            frame::basemsgbox(k->fehler(), frame::IconStop, QStringLiteral("Materialformen"));
        return k;
    }();
    return *katalog;
}

}  // namespace mivo::articles
