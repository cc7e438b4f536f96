/*
 * Loads the material forms from the old engine's table or the delivered CSV, compiles their
 * formulas and looks them up by id. Both readers wrap a row in a function from column name to text
 * and hand it to `aufnehmen`, so the same row checks hold for either source. Trouble is kept at
 * three levels: an unreadable table fills `fehler_`, a refused row goes to `uebergangen_`, and a
 * formula that does not parse is noted in its own form. `materialformen` holds the one catalogue
 * the program shares.
 */
#include "articles/MaterialForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/menu/CsvLine.h"
#include "frame/menu/CsvTable.h"
#include "platform/dbf/DbfTable.h"
#include "platform/dbf/ShippedData.h"
#include "platform/expr/ExprError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace mivo::articles {

namespace {

const QString kDatei = QStringLiteral("materialform.csv");
const QString kEigeneDatei = QStringLiteral("materialform.dbf");
// Both readers refuse a table that lacks one of these columns. `ausText` picks the entries by
// index, so a column added here has to be added to its list too.
constexpr const char* kSpalten[] = {"mf_nid",     "mf_cform",  "mf_cformel", "mf_cabmess", "mf_csymbol",
                                    "mf_lbreit",  "mf_ltief",  "mf_ldu",     "mf_ldu2",    "mf_ldick"};

QString unlesbar(const QString& source, const QString& what) {
    return QStringLiteral("Die Materialformen können nicht gelesen werden (%1): %2. Es stehen keine Materialformen zur "
                          "Auswahl.")
        .arg(source, what);
}

// A null result has two meanings, told apart by `fehler`: still empty means there was no formula,
// filled means the text did not parse.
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
    // Only the prefix is replaced and its case does not matter: `stu_nbreit` and `STU_nbreit` both
    // become `bdt_nbreit`. Other names pass unchanged.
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

MaterialFormKatalog MaterialFormKatalog::laden(const QString& folder) {
    // The installation's own table of the old engine wins over the one delivered with the program.
    const QString eigene = QDir(folder).filePath(kEigeneDatei);
    // Existence alone decides. If the installation's table is there but cannot be read, its error
    // is returned and the CSV is not tried.
    if (QFileInfo::exists(eigene))
        return ausDbf(eigene);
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

void MaterialFormKatalog::aufnehmen(const QString& stelle, const std::function<QString(const char*)>& feld) {
    bool ok = false;
    const qint64 nid = feld("mf_nid").trimmed().toLongLong(&ok);
    // Ids must be positive and unique, because 0 stands for "no form" in `find`. With duplicates
    // the first row wins and later ones are noted as passed over.
    if (!ok || nid <= 0 || find(nid)) {
        uebergangen_ << QStringLiteral("%1: mf_nid \"%2\" ist keine neue Nummer").arg(stelle, feld("mf_nid"));
        return;
    }
    MaterialForm f;
    f.nid = nid;
    f.cform = feld("mf_cform").trimmed();
    f.cformel = feld("mf_cformel").trimmed();
    f.cabmess = feld("mf_cabmess").trimmed();
    f.csymbol = feld("mf_csymbol").trimmed();
    f.lbreit = frame::csvLogical(feld("mf_lbreit"));
    f.ltief = frame::csvLogical(feld("mf_ltief"));
    f.ldu = frame::csvLogical(feld("mf_ldu"));
    f.ldu2 = frame::csvLogical(feld("mf_ldu2"));
    f.ldick = frame::csvLogical(feld("mf_ldick"));
    // A parse error does not cost the row: the form stays in the list with a null `formel`, and
    // the reason is reported when a calculation needs the formula.
    f.formel = compileOrNote(f.cformel, f.formelFehler);
    const expr::Expression abmess = compileOrNote(f.cabmess, f.abmessFehler);
    if (!abmess.isNull())
        f.abmess = abmess.withRenamedNames(positionName);
    formen_.push_back(std::move(f));
}

MaterialFormKatalog MaterialFormKatalog::ausText(const QString& text, const QString& source) {
    MaterialFormKatalog k;
    // Thrown from the problem callback to leave `readCsvTable` early; `fehler_` is set before the
    // throw, so the handler only has to clean up.
    struct Stop {};
    try {
        frame::readCsvTable(
            text, {kSpalten[0], kSpalten[1], kSpalten[2], kSpalten[3], kSpalten[4], kSpalten[5], kSpalten[6], kSpalten[7],
                   kSpalten[8], kSpalten[9]},
            [&](const frame::CsvRecord& r) {
                k.aufnehmen(QStringLiteral("%1, Zeile %2").arg(source).arg(r.line),
                            [&r](const char* name) { return r.get(name); });
            },
            [&](int line, frame::CsvProblem problem, const QString& what) {
                if (problem == frame::CsvProblem::MissingColumn) {
                    k.fehler_ = unlesbar(source, what);
                    throw Stop{};
                }
                // Any problem other than a missing column is recorded with its line and reading
                // goes on.
                k.uebergangen_ << QStringLiteral("%1, Zeile %2: %3").arg(source).arg(line).arg(what);
            });
    } catch (const Stop&) {
        // Rows may already have been taken in, and a catalogue with `fehler_` set must offer no
        // forms.
        k.formen_.clear();
    }
    return k;
}

MaterialFormKatalog MaterialFormKatalog::ausDbf(const QString& path) {
    MaterialFormKatalog k;
    const QString source = QDir::toNativeSeparators(path);
    QString warum;
    const std::optional<dbf::DbfTable> table = dbf::DbfTable::read(path, &warum);
    if (!table) {
        k.fehler_ = QStringLiteral("Die Materialformen können nicht gelesen werden: %1 Es stehen keine Materialformen "
                                   "zur Auswahl.")
                        .arg(warum);
        return k;
    }
    // Checked before the first record is read, so an early return leaves the list empty without
    // clearing.
    for (const char* spalte : kSpalten)
        if (!table->hasColumn(QString::fromLatin1(spalte))) {
            k.fehler_ = unlesbar(source, QStringLiteral("Spalte \"%1\" fehlt").arg(QString::fromLatin1(spalte)));
            return k;
        }
    for (int satz = 0; satz < table->count(); ++satz) {
        if (table->deleted(satz))
            continue;
        // Records are counted from 1 in messages, while `satz` starts at 0.
        k.aufnehmen(QStringLiteral("%1, Satz %2").arg(source).arg(satz + 1), [&](const char* name) {
            const QVariant v = table->value(satz, QString::fromLatin1(name));
            // Logical columns arrive as booleans and are turned into "1" or "0", so that
            // `csvLogical` gets the same kind of text as from a CSV row.
            if (v.typeId() == QMetaType::Bool)
                return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            return v.toString();
        });
    }
    return k;
}

// The pointer leads into `formen_`, so it holds only while the catalogue lives and takes in no
// further row.
const MaterialForm* MaterialFormKatalog::find(qint64 nid) const {
    if (nid <= 0)
        return nullptr;
    for (const MaterialForm& f : formen_)
        if (f.nid == nid)
            return &f;
    return nullptr;
}

const MaterialFormKatalog& materialformen() {
    // The initialiser runs once, so the message appears at most once per program run. A failed
    // load is kept as well: a repaired table is read only after a restart.
    static const std::unique_ptr<const MaterialFormKatalog> katalog = [] {
        auto k = std::make_unique<MaterialFormKatalog>(MaterialFormKatalog::laden(dbf::shippedDataFolder()));
        if (!k->fehler().isEmpty())
            frame::basemsgbox(k->fehler(), frame::IconStop, QStringLiteral("Materialformen"));
        return k;
    }();
    return *katalog;
}

}  // namespace mivo::articles
