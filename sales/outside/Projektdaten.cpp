#include "sales/outside/Projektdaten.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/outside/XmlElement.h"
#include "schema/Fields.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::sales::outside {

namespace D = mivo::fields::auftragdetail;

namespace {

// One group under "Projektdaten": key, text, element, the attributes of an item's text (none:
// the child element's text), whether items carry their GUID, the word of the item keys.
struct Gruppe {
    const char* schluessel;
    const char* text;
    const char* element;
    std::vector<const char*> attribute;
    bool guid;
    const char* wort;
};
const Gruppe kGruppen[] = {
    {"_10144", "Restlängen (Neu)", "RESIDUALLENGTHS", {"KEY", "DESC", "COLOR", "DATA"}, true, "Restlen"},
    {"_10167", "Restmengen (Neu)", "RESIDUALAMOUNTS", {"KEY", "DESC", "COLOR", "DATA"}, true, "Restmen"},
    {"_10145", "Fixlängen (Neu)", "SPECIALLENGTHS", {"KEY", "DESC", "COLOR", "DATA"}, true, "Fixlen"},
    {"_10146", "Verbundprofile (Neu)", "COMPOUNDPROFILES", {"KEY", "DESC", "COLOR"}, true, "Verbund"},
    {"_10148", "Füllungen (Bearbeiten)", "FILLINGCOLOURS", {"NAME1", "STRENGTH"}, false, "Fuellung"},
    {"_10103", "Projektgläser (Bearbeiten)", "GLASSES", {}, false, "Glas"},
    {"_10104", "Projektpaneele (Bearbeiten)", "PANELS", {}, false, "Paneel"},
    {"_00000", "Projektprofile (Bearbeiten)", "PROFILES", {}, false, "Profil"},
    {"_10166", "Lieferlängen (Bearbeiten)", "BARLENGHTS", {"KEY", "DESC", "COLOR"}, false, "Lieferlen"},
    {"_42", "Umlagekosten (Bearbeiten)", "APPORTIONCOSTS", {"NAME", "PRICE"}, false, "Umlage"},
};

ProjektKnoten knoten(const QString& schluessel, const QString& text, bool offen = false) {
    ProjektKnoten k;
    k.schluessel = schluessel;
    k.text = text;
    k.offen = offen;
    return k;
}

QString itemText(const XmlElement& e, const std::vector<const char*>& attribute) {
    if (attribute.empty())
        return e.text.trimmed();
    QString t;
    for (std::size_t i = 0; i < attribute.size(); ++i) {
        t += e.attr(QString::fromLatin1(attribute[i]));
        if (i + 1 < attribute.size() || attribute.size() != 4)
            t += QLatin1Char(' ');
    }
    return t;
}

void flachOffen(const std::vector<ProjektKnoten>& baum, std::vector<bool>& aus) {
    for (const ProjektKnoten& k : baum) {
        aus.push_back(k.offen);
        flachOffen(k.kinder, aus);
    }
}
void offenSetzen(std::vector<ProjektKnoten>& baum, const std::vector<bool>& stand, std::size_t& i) {
    for (ProjektKnoten& k : baum) {
        k.offen = i < stand.size() && stand[i];
        ++i;
        offenSetzen(k.kinder, stand, i);
    }
}

}  // namespace

std::vector<ProjektKnoten> projektbaumAusDatei(const QString& datei) {
    std::vector<ProjektKnoten> baum{knoten(QStringLiteral("_107"), QStringLiteral("Projektkalkulation (Bearbeiten)")),
                                    knoten(QStringLiteral("_28"), QStringLiteral("Statik (Bearbeiten)")),
                                    knoten(QStringLiteral("_10142"), QStringLiteral("BAZ-Projektstandard (Bearbeiten)")),
                                    knoten(QStringLiteral("_10194"), QStringLiteral("BAZ-Projektbearbeitung (Bearbeiten)")),
                                    knoten(QStringLiteral("_Projektdaten"), QStringLiteral("Projektdaten"), true)};
    const XmlLesen x = xmlLesen(datei);
    if (!x.wurzel) {
        xmlFehlerZeigen(x.fehler);
        return baum;
    }
    ProjektKnoten& daten = baum.back();
    for (const Gruppe& g : kGruppen) {
        ProjektKnoten gruppe = knoten(QString::fromLatin1(g.schluessel), QString::fromUtf8(g.text));
        if (const XmlElement* e = x.wurzel->erstes(QString::fromLatin1(g.element))) {
            int i = 0;
            for (const auto& kind : e->kinder) {
                ProjektKnoten item = knoten(QStringLiteral("_%1_%2").arg(QString::fromLatin1(g.wort)).arg(i++), itemText(*kind, g.attribute));
                if (g.guid)
                    item.tag = kind->attr(QStringLiteral("GUID"));
                gruppe.kinder.push_back(std::move(item));
            }
        }
        daten.kinder.push_back(std::move(gruppe));
    }
    return baum;
}

std::vector<ProjektKnoten> projektbaum(qint64 aufid, const std::vector<ProjektKnoten>& vorher) {
    std::vector<bool> stand;
    flachOffen(vorher, stand);
    auto* programm = articles::costing::konstruktionsprogramm();
    const QString datei = programm ? programm->projektinfo(aufid) : QString();
    if (datei.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Projektinfo konnte nicht erstellt werden!"), frame::IconExclamation, QStringLiteral("mivo"));
        return {};
    }
    std::vector<ProjektKnoten> baum = projektbaumAusDatei(datei);
    if (!stand.empty()) {
        std::size_t i = 0;
        offenSetzen(baum, stand, i);
    }
    return baum;
}

int objektnummer(const QString& schluessel) {
    QString s = schluessel;
    s.remove(QLatin1Char('_'));
    return s.toInt();
}

std::vector<LogiPosition> logiPositionen(db::Database& db, qint64 aufid) {
    std::vector<LogiPosition> r;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_nid, D::adt_mlogi, D::kTable,
                                      D::adt_naufid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", D::adt_nid),
                          {aufid});
    while (q.next())
        if (const QString m = q.value(1).toString(); !m.trimmed().isEmpty())
            r.push_back({q.value(0).toLongLong(), m});
    return r;
}

QString logiZeile(const QString& mlogi, int zeile) {
    return mlogi.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).value(zeile).trimmed();
}

QString logiPfad(const QString& gespeichert) {
    QString p = gespeichert.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QDir::isAbsolutePath(p))
        return p;
    return QDir(frame::appContext().paths.cdefpath).filePath(p);
}

QString projektdatei(qint64 aufid, const char* endung) {
    return logiPfad(QStringLiteral("logikal/A%1.%2").arg(aufid).arg(QString::fromLatin1(endung)));
}

bool openlogikalprogdata(qint64 aufid, const QString& modus, const ProjektKnoten& knoten, const QString& elternSchluessel,
                         const std::vector<LogiPosition>& positionen, bool* geaendert) {
    if (geaendert)
        *geaendert = false;
    int objekt = objektnummer(knoten.schluessel);
    if (objekt == 0)
        objekt = objektnummer(elternSchluessel);
    if (objekt < 1)
        return false;
    const QString guid = knoten.tag.trimmed();
    auto* programm = articles::costing::konstruktionsprogramm();
    if (!programm) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return true;
    }
    const qint64 job = programm->poBegin(0);
    if (job < 0)
        return true;
    const QString projekt = projektdatei(aufid, "orga");
    programm->poSetObjDataF(job, projekt);
    for (const LogiPosition& p : positionen)
        programm->addPosWEx(job, logiPfad(logiZeile(p.mlogi, 0)),
                            QString::number(p.adtid), 1, true);
    if (!guid.isEmpty())
        programm->setPara(job, modus, guid);
    if (programm->programsExecuteObj(job, objekt) > 0) {
        int index = 0;
        for (const LogiPosition& p : positionen)
            programm->getPosF(job, index++, logiPfad(logiZeile(p.mlogi, 0)));
    }
    if (programm->projectBlobHasChanged(job)) {
        programm->poGetObjDataF(job, projekt);
        programm->getProjektInfo(job, projektdatei(aufid, "info"));
        if (geaendert)
            *geaendert = true;
    }
    programm->poEnd(job);
    return true;
}

}  // namespace mivo::sales::outside
