#pragma once

#include "sales/documents/forms/BelegPanels.h"

class QTabWidget;

namespace mivo::ui {
class BaseAnhang;
class BaseButton;
}  // namespace mivo::ui

namespace mivo::sales::outside::forms {

// The page "Dokumente" of the sales document form: the commercial and technical attachment
// lists (of the document, or of its case), the outgoing mail of the document's family, and the
// three archive commands. The lists stay in the form's buffers and are saved with the document.
class DokumentePanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    DokumentePanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    void anzeigen();
    void verschlagworten();
    void strukturAnlegen();
    // The transfer between the two lists, then the page shown again.
    void uebertragen(int richtung, bool verschieben);

    QTabWidget* seiten() const { return seiten_; }
    // The panel of an inner page (0 commercial, 1 technical, 2 outgoing mail); null before its first showing.
    ui::BaseAnhang* anhang(int seite) const;
    ui::BaseButton* eloAnzeigen = nullptr;
    ui::BaseButton* eloVerschlagworten = nullptr;
    ui::BaseButton* eloStruktur = nullptr;
    // One of the waits for the archive's return file (a test shortens it).
    int warteMs = 1000;

private:
    void innenAktivieren();
    ui::BaseAnhang* panel(QWidget* seite);

    sales::forms::BelegSeitenKontext& kontext_;
    QTabWidget* seiten_ = nullptr;
    QWidget* kaufmaennisch_ = nullptr;
    QWidget* technisch_ = nullptr;
    QWidget* postausgang_ = nullptr;
};

}  // namespace mivo::sales::outside::forms
