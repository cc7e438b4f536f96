#pragma once

#include "office/archive/Kundenarchivliste.h"
#include "office/archive/Vorschau.h"
#include "office/forms/TobDienste.h"
#include "ui/base/StandardForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTableWidget;
class QTextBrowser;

namespace mivo::office::forms {

// Everything the archive folders linked to one address hold, in one list with a preview beside it.
// Copies and rendered pages live in the list's temporary folder, removed when the form closes.
class TobitForm : public ui::StandardForm {
    Q_OBJECT
public:
    TobitForm(const ui::FormSetup& setup, qint64 adrid, TobDienste dienste, QWidget* parent = nullptr);
    ~TobitForm() override;

    // Reads the links. False when the form is not to open: the address does not exist ("Adresse
    // nicht gefunden") or has no link at all (the settings were opened instead).
    bool start();

    enum Spalte { kArt = 0, kDatum, kBetreff, kTyp };
    void sortieren(int spalte);
    void doppelklick(int zeile, int spalte);
    void inhaltDoppelklick(int zeile, int spalte);
    void anhangOeffnen(int index);
    void ok();              // writes the geometry and closes
    void einstellungen();   // the settings, then closes

    const QList<archive::Eintrag>& zeilen() const { return gezeigt_; }
    qint64 ebene() const { return ebene_; }
    void zeigeZeile(int zeile);
    const archive::Vorschau& vorschau() const { return vorschau_; }
    QTableWidget* liste() const { return liste_; }
    QTableWidget* inhalt() const { return inhalt_; }
    QTextBrowser* textfeld() const { return text_; }
    QLabel* bildfeld() const { return bild_; }
    QListWidget* anhaenge() const { return anhaenge_; }
    QLineEdit* absender() const { return von_; }
    QLineEdit* empfaenger() const { return an_; }
    QStackedWidget* vorschaubereich() const { return stapel_; }
    QString arbeitsordner() const;

private:
    void ebeneZeigen(qint64 ebene, qint64 waehleId = 0, const QString& waehleQuelle = {});
    void fuellen(QTableWidget* t, const QList<archive::Eintrag>& z);
    void ordnen(QList<archive::Eintrag>& z, int spalte) const;
    void bilderZeigen(const QStringList& dateien, bool einDokument);
    void meldung(const QString& text);

    qint64 adrid_;
    TobDienste d_;
    std::shared_ptr<archive::Archivclient> archiv_;
    std::unique_ptr<archive::Kundenarchivliste> liste_daten_;
    QList<archive::Eintrag> gezeigt_;
    QList<archive::Eintrag> inhaltZeilen_;
    qint64 ebene_ = 0;
    int sortierung_ = kDatum;
    int letzte_ = -2;
    QString vorschaudatei_;
    archive::Vorschau vorschau_;

    QTableWidget* liste_;
    QTableWidget* inhalt_;
    QStackedWidget* stapel_;
    QLabel* bild_;
    QTextBrowser* text_;
    QLabel* hinweis_;
    QListWidget* anhaenge_;
    QLineEdit* von_;
    QLineEdit* an_;
    QWidget* kopf_;
};

}  // namespace mivo::office::forms
