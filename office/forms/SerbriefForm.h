#pragma once

#include "ui/base/StandardForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace mivo::office::forms {

// What the mail merge works on: the addresses, the chosen template, its working copy (the
// document shown and changed here) and the folder the letters are filed in.
struct SerbriefAufruf {
    QList<QVariantMap> daten;
    QString vorlage;
    QString arbeitskopie;
    QString ordner;
    int angemeldet = 0;
};

// `serbrief` in the embedded mode: the working copy shown as it prints for one record (a PDF of
// the merged record by the office suite), its merge fields to insert, and the runs that print,
// fax or prepare the letters for e-mail and file them.
class SerbriefForm : public ui::StandardForm {
    Q_OBJECT
public:
    SerbriefForm(const ui::FormSetup& setup, SerbriefAufruf aufruf, QWidget* parent = nullptr);
    ~SerbriefForm() override;

    // False when the working copy could not be shown (the form must not open).
    bool geoeffnet() const { return geoeffnet_; }
    const SerbriefAufruf& aufruf() const { return a_; }
    int satz() const { return satz_; }  // the record shown, 0 none (field codes)
    const QStringList& felder() const { return felder_; }

    // Shows record `satz` (1 .. rows of data), 0 the working copy with its field codes.
    bool zeigen(int satz);
    void weiter();
    void zurueck();
    void feldcodes();
    void feldEinfuegen(const QString& name);
    // "Serienvorlage speichern": the working copy under the chosen name, which becomes the template.
    bool vorlageSpeichern();
    void drucken();
    void faxen();
    void alsEmail();
    void abbrechen();

    // The save dialog; the default asks the program's file dialog. Empty: cancelled.
    std::function<QString(const QString& vorschlag)> speichernWaehlen;

    QPushButton *speichern = nullptr, *abbruch = nullptr, *email = nullptr, *druck = nullptr, *fax = nullptr;
    QToolButton *codes = nullptr, *vor = nullptr, *zurueckKnopf = nullptr, *feldKnopf = nullptr;
    QMenu* feldMenue = nullptr;
    QLabel* zaehler = nullptr;
    QLabel* meldung = nullptr;

protected:
    void closeBoxRequested() override;

private:
    bool felderLesen();
    void knoepfe();
    // Saves the shown document over the template, as every run does first.
    bool vorlageUebernehmen();
    QString vorschauDatei(int satz, QString& fehler);

    SerbriefAufruf a_;
    QStringList felder_;
    int satz_ = 0;
    bool geoeffnet_ = false;
    QWidget* seiten_ = nullptr;
    QVBoxLayout* seitenLayout_ = nullptr;
    QString vorschauOrdner_;
};

}  // namespace mivo::office::forms
