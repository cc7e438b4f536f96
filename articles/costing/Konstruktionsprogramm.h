#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::articles::costing {

// The link to the outside window and façade construction program: its library calls and the
// routines over them. The program registers it from the CAD exchange; where the program is not
// installed its login says so. Without any link the routines that need it say
// "Konstruktionsprogramm nicht verfügbar" and do nothing.
class Konstruktionsprogramm {
public:
    virtual ~Konstruktionsprogramm() = default;
    // Prepares the link and logs in; false when the login fails.
    virtual bool anmelden() = 0;
    virtual qint64 poBegin(int jobArt) = 0;
    virtual void poSetObjName(qint64 job, const QString& name) = 0;
    // Salutation, first name, name, street, postcode, town, country, telephone, fax.
    virtual void poSetAdress(qint64 job, const QStringList& adresse) = 0;
    virtual void poAddPosF(qint64 job, const QString& datei, const QString& position, int a, int b) = 0;
    virtual void poSetStrParam(qint64 job, const QString& name, const QString& wert) = 0;
    virtual void poExecute(qint64 job, int modus) = 0;
    virtual void poEnd(qint64 job) = 0;
    // The report types the program offers (index 1 to count - 1): their type number and name,
    // empty for an index without a report. A link without reports offers none.
    virtual int reportTypAnzahl() { return 0; }
    virtual int reportTyp(int /*index*/) { return 0; }
    virtual QString reportName(int /*index*/) { return {}; }
    // The name of a print variant by its type number, empty when it has none.
    virtual QString typName(int /*typ*/) { return {}; }
    // Ends the program's login (after reading the report types).
    virtual void abmelden() {}
    // At the end of the program: logs out when logged in.
    virtual void programmende() {}
    // The machining-centre and section-construction outputs of an output job.
    virtual void poExecuteCNC(qint64 /*job*/, int /*modus*/) {}
    virtual void poExecuteIntersection(qint64 /*job*/, int /*modus*/) {}

    // The project of a sales document (its page "Logikal" and commands). Every call of a link
    // that lacks it does nothing; a handle below 0 means none could be made.
    // `yqblogi_getprojectinfo`: the project information file written for the document, empty when none.
    virtual QString projektinfo(qint64 /*aufid*/) { return {}; }
    virtual void poSetObjDataF(qint64 /*job*/, const QString& /*datei*/) {}
    virtual void poGetObjDataF(qint64 /*job*/, const QString& /*datei*/) {}
    // The automation object: a position's blob with its id added to the project object, the mode
    // and item identifier handed over, a position written back, the information file rewritten.
    virtual void addPosWEx(qint64 /*job*/, const QString& /*blob*/, const QString& /*id*/, int /*a*/, bool /*b*/) {}
    virtual void setPara(qint64 /*job*/, const QString& /*modus*/, const QString& /*guid*/) {}
    virtual void getPosF(qint64 /*job*/, int /*index*/, const QString& /*blob*/) {}
    virtual void getProjektInfo(qint64 /*job*/, const QString& /*datei*/) {}
    // Runs a program object (its own dialog); above 0 when positions were changed.
    virtual int programsExecuteObj(qint64 /*job*/, int /*objekt*/) { return 0; }
    virtual bool projectBlobHasChanged(qint64 /*job*/) { return false; }
    // The exchange file of chosen positions (".lob"): a position's blob added with its number, a
    // text and its quantity, then the file written.
    virtual void poAddPosFEx(qint64 /*job*/, const QString& /*blob*/, const QString& /*position*/, const QString& /*text*/, int /*a*/,
                             double /*menge*/) {}
    virtual void poGetLOBFile(qint64 /*job*/, const QString& /*datei*/, int /*modus*/) {}
    // The editing handle of the element import.
    virtual qint64 ioeInit() { return -1; }
    virtual void ioeSetObjDataF(qint64 /*handle*/, const QString& /*datei*/) {}
    virtual void ioeNewPosition(qint64 /*handle*/, int /*typ*/) {}
    virtual int ioeExecute(qint64 /*handle*/, int /*funktion*/) { return 0; }
    virtual void ioeGetReturnF(qint64 /*handle*/, const QString& /*blob*/, const QString& /*xml*/) {}
    virtual void ioeDone(qint64 /*handle*/) {}
    // `druckPos`: true when the element's costing data was produced.
    virtual bool druckPos(const QString& /*blob*/, const QString& /*daten*/, double /*menge*/, qint64 /*adtid*/,
                          const QString& /*objektdaten*/) {
        return false;
    }
    // The article export: the program's article database written to `datei`.
    virtual void exportExecuteEx(qint64 /*job*/, int /*a*/, int /*b*/, const QString& /*datei*/) {}
    // The file of the report the program saved last; empty when none.
    virtual QString getreport() { return {}; }
    // `setBlob`: object data and a position's blob handed to the automation object.
    virtual void setBlob(const QString& /*objektdaten*/, const QString& /*blob*/) {}
    // The position data file (an Access database): the rows of `Elevations` and `Insertions`
    // by column name; nullopt when it cannot be opened or read.
    struct Positionsdaten {
        std::vector<QVariantMap> elevations, insertions;
    };
    virtual std::optional<Positionsdaten> positionsdaten(const QString& /*datei*/) { return std::nullopt; }
    // `getdes`: the description built from those rows; empty when there is none.
    virtual QString beschreibung(const Positionsdaten& /*daten*/) { return {}; }
    // The bill-of-material take-back (`logikalimport_3` when the costing was produced, else
    // `logikalimport_2`) for the position, its calculation article and its data file.
    virtual void stuecklisteUebernehmen(bool /*kalkuliert*/, qint64 /*adtid*/, qint64 /*artid*/, const QString& /*daten*/) {}
    // `yqblogi_newpos`(position, kind; 0 the program's default) and `yqblogi_pos`(position): the
    // program's editor on a new or on the stored construction of a sales position; both store the
    // file names in `adt_mlogi` and set `kalkuliert` when the program produced the costing.
    // `pos` gives 0 when its editor was closed without a change.
    virtual void newPos(qint64 /*adtid*/, int /*art*/, bool& /*kalkuliert*/) {}
    virtual int pos(qint64 /*adtid*/, bool& /*kalkuliert*/) { return 0; }
    // `yqblogi_kontext`(function, mode, several positions, take the bill of material back) over
    // the selected positions of a document: `aktuell` is the position the menu was opened on.
    // False when the document or the selection is missing; nothing is called then.
    struct KontextPosition {
        qint64 nid = 0;
        QString blob;  // full path of the position's blob
        double menge = 0;
        QString guid;  // the program's identifier of the position
    };
    struct Kontextauswahl {
        qint64 aufid = 0;
        QString aktuellBlob;  // line 1 of `adt_mlogi` of the current position, resolved
        std::vector<KontextPosition> positionen;
    };
    virtual bool kontext(const Kontextauswahl& /*auswahl*/, int /*funktion*/, int /*modus*/, bool /*mehrere*/, bool /*zurueck*/) {
        return false;
    }
};

void setKonstruktionsprogramm(std::shared_ptr<Konstruktionsprogramm> link);
Konstruktionsprogramm* konstruktionsprogramm();
// Without a link: "Konstruktionsprogramm nicht verfügbar", as a text or in a message box, the
// hook named in the support log.
QString konstruktionsprogrammFehlt();
void konstruktionsprogrammFehltMelden();

}  // namespace mivo::articles::costing
