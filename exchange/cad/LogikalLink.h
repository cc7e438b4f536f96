#pragma once

#include "articles/costing/Konstruktionsprogramm.h"
#include "exchange/cad/LogikalBibliothek.h"

#include <memory>

namespace mivo::exchange::cad {

// The link to the construction program: binding, login, the editor runs on new and stored
// positions, the position-tree functions, project information and the position description,
// over one library adapter. The position files lie in "logikal" below the program folder.
class LogikalLink : public articles::costing::Konstruktionsprogramm {
public:
    explicit LogikalLink(std::shared_ptr<LogikalBibliothek> bibliothek);
    void setBibliothek(std::shared_ptr<LogikalBibliothek> bibliothek);
    LogikalBibliothek& bibliothek() { return *lib_; }

    // `yqblogi_init`: the install folder (the argument, else the global setting
    // "logikalinstall", always "C:\logikal\" in development mode), then the library bound.
    void init(const QString& ordner = {});
    const QString& installordner() const { return clogikalpath_; }
    // `yqblogi_login`: false after "Logikal Klasse nicht registriert!" when the automation
    // object cannot be created; the login itself is the program's.
    bool login();
    // `yqblogi_logout`.
    void logout();

    bool anmelden() override;
    void abmelden() override;
    void programmende() override;

    qint64 poBegin(int jobArt) override;
    void poSetObjName(qint64 job, const QString& name) override;
    void poSetAdress(qint64 job, const QStringList& adresse) override;
    void poAddPosF(qint64 job, const QString& datei, const QString& position, int a, int b) override;
    void poSetStrParam(qint64 job, const QString& name, const QString& wert) override;
    void poExecute(qint64 job, int modus) override;
    void poExecuteCNC(qint64 job, int modus) override;
    void poExecuteIntersection(qint64 job, int modus) override;
    void poEnd(qint64 job) override;
    int reportTypAnzahl() override;
    int reportTyp(int index) override;
    QString reportName(int index) override;
    QString typName(int typ) override;

    QString projektinfo(qint64 aufid) override;
    void poSetObjDataF(qint64 job, const QString& datei) override;
    void poGetObjDataF(qint64 job, const QString& datei) override;
    void addPosWEx(qint64 job, const QString& blob, const QString& id, int a, bool b) override;
    void setPara(qint64 job, const QString& modus, const QString& guid) override;
    void getPosF(qint64 job, int index, const QString& blob) override;
    void getProjektInfo(qint64 job, const QString& datei) override;
    int programsExecuteObj(qint64 job, int objekt) override;
    bool projectBlobHasChanged(qint64 job) override;
    void poAddPosFEx(qint64 job, const QString& blob, const QString& position, const QString& text, int a, double menge) override;
    void poGetLOBFile(qint64 job, const QString& datei, int modus) override;
    qint64 ioeInit() override;
    void ioeSetObjDataF(qint64 handle, const QString& datei) override;
    void ioeNewPosition(qint64 handle, int typ) override;
    int ioeExecute(qint64 handle, int funktion) override;
    void ioeGetReturnF(qint64 handle, const QString& blob, const QString& xml) override;
    void ioeDone(qint64 handle) override;
    bool druckPos(const QString& blob, const QString& daten, double menge, qint64 adtid, const QString& objektdaten) override;
    void exportExecuteEx(qint64 job, int a, int b, const QString& datei) override;
    QString getreport() override;
    void setBlob(const QString& objektdaten, const QString& blob) override;

    std::optional<Positionsdaten> positionsdaten(const QString& datei) override;
    QString beschreibung(const Positionsdaten& daten) override;
    void stuecklisteUebernehmen(bool kalkuliert, qint64 adtid, qint64 artid, const QString& daten) override;
    void newPos(qint64 adtid, int art, bool& kalkuliert) override;
    int pos(qint64 adtid, bool& kalkuliert) override;
    bool kontext(const Kontextauswahl& auswahl, int funktion, int modus, bool mehrere, bool zurueck) override;

private:
    void comBereit();
    std::shared_ptr<LogikalBibliothek> lib_;
    QString clogikalpath_;
    bool ologicom_ = false;
};

// `getbloborxml`: the full path of a stored name; a relative one lies below the program folder,
// an empty one is that folder itself. Backslashes of stored names become separators.
QString getbloborxml(const QString& name);
// `yqblogi_filename`: the relative blob name of a position, "logikal\A<order>P<position>.blb".
QString logiDateiname(qint64 aufid, qint64 adtid);
// The view the editor opens in: "Outside" when the workstation setting "logiAnsicht" is "1".
QString logiAnsicht();

// The registered link, or null when another one (or none) is registered.
LogikalLink* logikalLink();

}  // namespace mivo::exchange::cad
