#include "office/documents/ExcelExport.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/procs/WebLinks.h"
#include "frame/text/FieldCaption.h"
#include "platform/hooks/HookCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace mivo::office::documents {

namespace {

ExcelDienste& dienste() {
    static ExcelDienste d;
    return d;
}
const hooks::Declaration kHooks("office::documents::excelDienste", {MIVO_HOOK(dienste(), speicherDialog)});

bool logisch(const ExcelSpalte& s) { return s.typ == db::FieldType::Logical; }

QString lohnart(qint64 n) {
    switch (n) {
    case 1: return QStringLiteral("kalk. Lohn");
    case 2: return QStringLiteral("Verrechnugssatz");
    case 3: return QStringLiteral("Stundenlohn(intern)");
    case 4: return QStringLiteral("Verrechnugssatz(intern)");
    default: return {};
    }
}

// One cell by the value's type; an empty value leaves the cell empty.
void zelle(officefile::Arbeitsmappe& m, int z, int s, const ExcelSpalte& spalte, const QString& kopf, const db::Value& v) {
    if (v.isNull())
        return;
    switch (v.type()) {
    case db::FieldType::Logical:
        m.text(z, s, v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        return;
    case db::FieldType::Date:
        m.datum(z, s, v.toDate());
        return;
    case db::FieldType::DateTime:
        m.datumZeit(z, s, v.toDateTime());
        return;
    case db::FieldType::Numeric:
    case db::FieldType::Integer:
    case db::FieldType::Currency:
    case db::FieldType::Double: {
        if (v.isEmpty())
            return;
        if (kopf.startsWith(QLatin1String("Lohnart"))) {
            const QString art = lohnart(v.toInt());
            if (!art.isEmpty() && v.toDecimal() == db::Value(v.toInt()).toDecimal()) {
                m.text(z, s, art);
                return;
            }
        }
        m.zahl(z, s, v.toDouble());
        return;
    }
    case db::FieldType::General:
        return;
    default: {
        QString t = v.toString();
        qsizetype ende = t.size();
        while (ende > 0 && t[ende - 1] == u' ')
            --ende;
        t.truncate(ende);
        if (spalte.name.startsWith(u'_'))
            t.remove(u'\r');
        // A text cell keeps "007" a text; the spreadsheet shows an empty text as an empty cell.
        if (!t.isEmpty())
            m.text(z, s, t);
        return;
    }
    }
}

bool gesperrt(const QString& datei, QString& fehler) {
    const QFileInfo fi(datei);
    if (!fi.exists())
        return false;
    // The office suites mark a file they hold open with a lock file beside it.
    const QDir ordner = fi.absoluteDir();
    for (const QString& sperre : {QStringLiteral(".~lock.%1#").arg(fi.fileName()), QStringLiteral("~$%1").arg(fi.fileName())}) {
        if (ordner.exists(sperre)) {
            fehler = QStringLiteral("Die Datei \"%1\" ist geöffnet und kann nicht überschrieben werden. Bitte schließen Sie sie zuerst.")
                         .arg(QDir::toNativeSeparators(datei));
            return true;
        }
    }
    if (!fi.isWritable()) {
        fehler = QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und kann nicht überschrieben werden.").arg(QDir::toNativeSeparators(datei));
        return true;
    }
    return false;
}

}  // namespace

ExcelDienste& excelDienste() { return dienste(); }

namespace {
// "art_cfrei": shaped like a schema field.
bool feldform(const QString& name) { return name.size() > 3 && name[3] == u'_'; }
}  // namespace

QString excelKopf(const ExcelSpalte& spalte) {
    if (!spalte.kopf.isEmpty())
        return spalte.kopf;
    QString name = spalte.name;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    const QString kopf = frame::feldname(name);
    // A column the list names itself reads as words ("EP_vormonat" -> "EP Vormonat").
    return kopf == name && !feldform(name) ? frame::spaltenkopf(name, false) : kopf;
}

bool excelKopfGleich(const QString& gespeichert, const QString& kopf) {
    const QString alt = gespeichert.trimmed();
    return alt == kopf || (!feldform(alt) && frame::spaltenkopf(alt, false) == kopf);
}

bool excelAusgelassen(const ExcelSpalte& spalte, bool alleLogisch) {
    if (spalte.name.startsWith(QLatin1String("intern"), Qt::CaseInsensitive))
        return true;
    return logisch(spalte) && !alleLogisch && spalte.name.compare(QLatin1String("P11"), Qt::CaseInsensitive) != 0;
}

officefile::Arbeitsmappe excelMappe(const ExcelTabelle& t, const ExcelAuftrag& a, bool alleLogisch) {
    officefile::Arbeitsmappe m;
    int kopfzeile = 0;
    if (!a.titel.isEmpty()) {
        m.text(0, 0, a.titel);
        kopfzeile = 2;
    }
    const int n = a.spalten < 0 ? int(t.spalten.size()) : std::min(a.spalten, int(t.spalten.size()));
    // Target column and header of each exported column; -1 = left out.
    struct Ziel {
        int spalte = -1;
        QString kopf;
        bool breit = false;
    };
    std::vector<Ziel> ziele(static_cast<std::size_t>(n));
    int laufend = 0;
    for (int i = 0; i < n; ++i) {
        const ExcelSpalte& s = t.spalten[std::size_t(i)];
        if (excelAusgelassen(s, alleLogisch))
            continue;
        Ziel z{laufend++, excelKopf(s), s.name.contains(QLatin1String("bemer"), Qt::CaseInsensitive)};
        if (a.felder) {
            for (const Feldzeile& f : *a.felder) {
                if (!excelKopfGleich(f.alt, z.kopf))
                    continue;
                z.kopf = f.neu.trimmed();
                z.spalte = f.auswahl ? f.sortierung - 1 : -1;
                break;
            }
        }
        if (z.spalte >= 0)
            ziele[std::size_t(i)] = z;
    }
    for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
        const std::vector<db::Value>& zeile = t.zeilen[r];
        for (int i = 0; i < n; ++i) {
            const Ziel& z = ziele[std::size_t(i)];
            if (z.spalte < 0)
                continue;
            if (r == 0) {
                m.text(kopfzeile, z.spalte, z.kopf);
                if (z.breit)
                    m.breite(z.spalte, 200);
            }
            zelle(m, kopfzeile + 1 + int(r), z.spalte, t.spalten[std::size_t(i)], z.kopf, zeile[std::size_t(i)]);
        }
    }
    return m;
}

QString excelZiel(const QString& datei) {
    QString ziel = QFileInfo(datei.trimmed()).absoluteFilePath();
    if (ziel.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        ziel += u'x';
    return ziel;
}

bool excelExport(const ExcelTabelle& t, const ExcelAuftrag& a, QString& fehler) {
    fehler.clear();
    QString datei = a.datei;
    if (datei.trimmed().isEmpty()) {
        if (!dienste().speicherDialog) {
            fehler = frame::nichtVerfuegbarText("speicherDialog", QStringLiteral("Die Dateiauswahl ist nicht verfügbar."));
            return false;
        }
        datei = dienste().speicherDialog(QStringLiteral("Exportieren"), QStringLiteral("export.xls"));
        if (datei.trimmed().isEmpty())
            return false;
    }
    const bool alle = a.alleLogisch ? *a.alleLogisch
                                    : frame::getsetting(QStringLiteral("Excel_all"), QStringLiteral("0")).toString().trimmed() == u"1";
    return mappeSchreiben(excelMappe(t, a, alle), excelZiel(datei), a.zeigen, fehler);
}

bool mappeSchreiben(const officefile::Arbeitsmappe& mappe, const QString& ziel, bool zeigen, QString& fehler) {
    if (gesperrt(ziel, fehler) || !mappe.schreiben(ziel, fehler))
        return false;
    if (zeigen)
        frame::openUrl(QUrl::fromLocalFile(ziel));
    return true;
}

bool excelExport(const ExcelTabelle& t, const ExcelAuftrag& a) {
    QString fehler;
    if (excelExport(t, a, fehler))
        return true;
    if (!fehler.isEmpty())
        frame::basemsgbox(fehler, frame::IconStop, QString());
    return false;
}

}  // namespace mivo::office::documents
