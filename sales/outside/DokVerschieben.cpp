#include "sales/outside/DokVerschieben.h"

#include "frame/core/GlobalSettings.h"
#include "masters/ArchivBruecke.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Anhangliste.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::sales::outside {

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0) {
    db::FieldMeta f;
    f.name = n(name);
    f.type = typ;
    f.width = breite;
    return f;
}

// A stored Windows path is read where this machine keeps it.
QString lokal(const QString& pfad) { return QDir::fromNativeSeparators(pfad); }
}  // namespace

std::vector<DokZeile> dokZeilen(const QString& liste) {
    std::vector<DokZeile> zeilen;
    const QStringList z = listenZeilen(liste);
    for (int i = 0; i < z.size(); ++i) {
        const PfadTeile t = pfadTeile(z.at(i));
        if (t.ordner.isEmpty() || t.datei.isEmpty())
            continue;
        zeilen.push_back({true, t.datei, t.ordner, i + 1});
    }
    return zeilen;
}

DokUebertrag dokUebertragen(const QString& quelle, const QString& ziel, const std::vector<DokZeile>& zeilen, bool verschieben) {
    DokUebertrag u{quelle, ziel, {}};
    for (const DokZeile& z : zeilen) {
        if (!z.auswahl)
            continue;
        const QString pfad = z.speicherort + z.dateiname;
        if (listeEnthaelt(u.ziel, pfad)) {
            u.vorhanden << z.dateiname;
            continue;
        }
        u.ziel = zeileAnhaengen(u.ziel, pfad);
        if (verschieben)
            u.quelle = zeileEntfernen(u.quelle, pfad);
    }
    return u;
}

QString auftragsOrdner(const QString& projektnummer) {
    QString basis = masters::dokumentPfadGespeichert();
    if (!basis.isEmpty() && !basis.endsWith(QLatin1Char('\\')) && !basis.endsWith(QLatin1Char('/')))
        basis += QLatin1Char('/');
    return lokal(basis) + projektnummer.trimmed();
}

bool dokVerschieben(SalesDocument& doc, int richtung, bool verschieben, const Tickliste& liste) {
    db::Cursor& a = doc.auftrag();
    const QString vonFeld = n(richtung == 1 ? A::auf_manhang : A::auf_manhang2);
    const QString nachFeld = n(richtung == 1 ? A::auf_manhang2 : A::auf_manhang);
    const std::vector<DokZeile> angebot = dokZeilen(a.value(vonFeld).toString());
    db::DataSession& session = doc.session();
    db::Cursor& c = session.createCursor(QStringLiteral("curloeschen"),
                                         {feld("auswahl", db::FieldType::Logical), feld("dateiname", db::FieldType::Character, 100),
                                          feld("speicherort", db::FieldType::Character, 254), feld("nid", db::FieldType::Integer)});
    for (const DokZeile& z : angebot) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(true));
        c.setValue(QStringLiteral("dateiname"), db::Value(z.dateiname));
        c.setValue(QStringLiteral("speicherort"), db::Value(z.speicherort));
        c.setValue(QStringLiteral("nid"), db::Value(qint64(z.nid)));
    }
    c.first();
    if (!liste || liste(session, QStringLiteral("Auswahl"))) {
        session.close(QStringLiteral("curloeschen"));
        return false;
    }
    std::vector<DokZeile> gewaehlt;
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r) || !c.value(r, c.fieldIndex(QStringLiteral("auswahl"))).toBool())
            continue;
        gewaehlt.push_back({true, c.value(r, c.fieldIndex(QStringLiteral("dateiname"))).toString().trimmed(),
                            c.value(r, c.fieldIndex(QStringLiteral("speicherort"))).toString().trimmed(),
                            int(c.value(r, c.fieldIndex(QStringLiteral("nid"))).toInt())});
    }
    session.close(QStringLiteral("curloeschen"));

    const DokUebertrag u = dokUebertragen(a.value(vonFeld).toString(), a.value(nachFeld).toString(), gewaehlt, verschieben);
    for (const QString& datei : u.vorhanden)
        frame::basemsgbox(QStringLiteral("Datei ") + datei + QStringLiteral(" ist bereits vorhanden"), frame::IconStop);
    if (u.ziel != a.value(nachFeld).toString())
        a.setValue(nachFeld, db::Value::memo(u.ziel));
    if (verschieben && u.quelle != a.value(vonFeld).toString())
        a.setValue(vonFeld, db::Value::memo(u.quelle));

    const QString ordner = auftragsOrdner(a.value(n(A::auf_cprojnr)).toString());
    for (const DokZeile& z : gewaehlt) {
        const QString datei = lokal(z.speicherort + z.dateiname);
        if (!QFileInfo(datei).isFile() || QFileInfo::exists(QDir(ordner).filePath(z.dateiname)))
            continue;
        if (frame::basemsgbox(QStringLiteral("Die Datei ") + z.dateiname + QStringLiteral(" auch in den Auftrags-Ordner kopieren?"),
                              frame::ButtonsYesNo + frame::IconExclamation, QStringLiteral("Ordner")) != frame::ResultYes)
            continue;
        if (!QDir().mkpath(ordner) || !QFile::copy(datei, QDir(ordner).filePath(z.dateiname)))
            frame::basemsgbox(QStringLiteral("Die Datei %1 konnte nicht in den Ordner %2 kopiert werden.")
                                  .arg(z.dateiname, QDir::toNativeSeparators(ordner)),
                              frame::IconExclamation, QStringLiteral("Ordner"));
    }
    return true;
}

}  // namespace mivo::sales::outside
