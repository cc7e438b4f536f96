#pragma once

#include "articles/forms/ArtikelSeite.h"

class QTableWidget;

namespace mivo::articles {

// "Erlöskonten": a deviating revenue account per VAT rate. The first showing gives the article
// one row per rate it has none for (kept in the form's buffer).
class ErloeskontenSeite : public ArtikelSeite {
    Q_OBJECT
public:
    ErloeskontenSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override { RefreshDisplay(); }
    void RefreshDisplay();
    void SetRecord();

    QTableWidget* liste = nullptr;
    QWidget* konto = nullptr;  // the account lookup, or a text box while accounts cannot be looked up

private:
    ArtikelSeitenKontext& kontext_;
};

}  // namespace mivo::articles
