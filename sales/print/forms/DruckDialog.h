#pragma once

#include "sales/print/DruckKontext.h"
#include "sales/print/Druckliste.h"
#include "sales/print/Drucklauf.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// The nine opening arguments of `ausdruck`.
struct DruckAufruf {
    int typ = 0;          // type code
    QString order;        // caller's order text ("field, tag, ASCENDING|DESCENDING")
    qint64 nid = 0;       // record; 0 = the marked rows of `curerg`
    int nprtype = 0;      // 3 = mail at once; else the automatic print's format
    QString mail, fax, anhang, datei;
    int nart = 0;         // definition kind; 0 = none
};

// Where the dialog's list comes from (default: `cursorerstellen`).
using ListenQuelle = std::function<std::vector<Druckeintrag>(db::DataSession&, const ListenAnfrage&)>;

// The print dialog `ausdruck` ("Druck auswählen"): offers the definitions of a type code and
// hands the chosen one with the outputs and options to the print run, in the caller's session.
class DruckDialog : public QDialog {
    Q_OBJECT
public:
    DruckDialog(db::DataSession& session, DruckAufruf aufruf, ListenQuelle quelle = cursorerstellen,
                QWidget* parent = nullptr);

    // Opening steps; false when the dialog closed at once (no entry, an automatic path).
    bool oeffnen();
    // Runs the print for one output as its button does; true when the run completed.
    // With `lemail` the run hands its files to the mail step, restricted to the address `nadrid`
    // (0: all marked records); `dateiOut` receives the produced files.
    bool ausgabe(int nformat, int noutput = 0, const QString& datei = {}, bool lemail = false, qint64 nadrid = 0,
                 QString* dateiOut = nullptr);
    // The marks "per Email" and "per Fax" printed on the document.
    void vermerk(bool mail, bool fax);
    db::DataSession& session() { return session_; }
    // Chooses an entry and runs the choice handler.
    void waehlen(int row);

    DruckDialogStand& stand() { return stand_; }
    DruckKontext& kontext() { return kontext_; }
    const std::vector<Druckeintrag>& eintraege() const { return eintraege_; }
    QString vorschauText() const;
    bool automatischGedruckt() const { return automatisch_; }

    // The installed printers, asked once while the program runs (tests may replace the source).
    static void setDruckerquelle(std::function<QStringList()> quelle);
    static QStringList drucker();
    // The mail action of the dialog (mail at once and the "per Email " button), and the editor
    // of own print definitions; unset: "... nicht verfügbar".
    static void setMailAktion(std::function<void(DruckDialog&)> aktion);
    // The "Microsoft Fax" action; unset: "... nicht verfügbar".
    static void setFaxAktion(std::function<void(DruckDialog&)> aktion);
    static void setEigeneReports(std::function<void(int typ)> editor);

private:
    void aufbauen();
    void listeLaden();
    void auswahlGeaendert();
    bool druckerDa();
    void exemplareVerlassen();
    Druckeintrag* aktuell();

    db::DataSession& session_;
    DruckAufruf aufruf_;
    ListenQuelle quelle_;
    DruckDialogStand stand_;
    DruckKontext kontext_;
    std::vector<Druckeintrag> eintraege_;
    bool lrgmenge_ = false;
    bool automatisch_ = false;
    QStringList drucker_;

    QListWidget* liste_ = nullptr;
    QPushButton *vorschau_ = nullptr, *drucken_ = nullptr, *pdf_ = nullptr, *tiff_ = nullptr, *rtf_ = nullptr,
                *mail_ = nullptr, *fax_ = nullptr, *msfax_ = nullptr, *eigene_ = nullptr, *sortieren_ = nullptr,
                *umbenennen_ = nullptr, *abbrechen_ = nullptr;
    QGroupBox* optionen_ = nullptr;
    QRadioButton *alle_ = nullptr, *ausgewaehlte_ = nullptr;
    QCheckBox *wiedervorlage_ = nullptr, *kopfFuss_ = nullptr, *mitPreis_ = nullptr, *mitSkizze_ = nullptr,
              *unterpos_ = nullptr, *lmail_ = nullptr, *lfax_ = nullptr, *verstecken_ = nullptr;
    QLineEdit* exemplare_ = nullptr;
    QLabel* hinweis_ = nullptr;
};

}  // namespace mivo::sales::print
