#pragma once

#include "masters/forms/AdrSeitenInhalt.h"
#include "ui/base/BasePageFrame.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace mivo::masters {

class AdresseForm;
struct AdresseFormStand;

// Builders of pages whose content another part of the program supplies; a page without one
// says "<Seite> nicht verfügbar" and writes nothing.
using AdrSeitenBauer = std::function<AdrSeitenInhalt*(AdresseForm&, AdresseFormStand&, QWidget*)>;
void setAdrSeitenBauer(AdrSeite seite, AdrSeitenBauer bauer);

// The page frame of the address form: every page is empty until first reached; its content
// is built then, once per form, and only refreshed on later visits.
class AdressSeitenrahmen : public ui::BasePageFrame {
    Q_OBJECT
public:
    AdressSeitenrahmen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent = nullptr);

    // Removes a page; a page already gone is passed over.
    void entfernen(AdrSeite seite);
    int indexVon(AdrSeite seite) const;  // -1 when removed
    bool vorhanden(AdrSeite seite) const { return indexVon(seite) >= 0; }
    void zeigen(AdrSeite seite);
    // The content of a page, null until the page was first reached.
    AdrSeitenInhalt* inhalt(AdrSeite seite) const { return inhalte_.value(int(seite), nullptr); }
    int aufbauten(AdrSeite seite) const { return aufbauten_.value(int(seite), 0); }
    int auffrischungen(AdrSeite seite) const { return auffrischungen_.value(int(seite), 0); }

    // "Notizen" stands out (dark red) while the address has a remark or notes, else dark blue.
    void notizenReiterAuffrischen();
    bool notizenHervorgehoben() const { return notizenRot_; }

private:
    AdrSeite seiteBei(int index) const;
    void aktiviert(int index);
    AdrSeitenInhalt* bauen(AdrSeite seite, QWidget* page);

    AdresseForm& form_;
    AdresseFormStand& stand_;
    QHash<int, AdrSeitenInhalt*> inhalte_;
    QHash<int, int> aufbauten_;
    QHash<int, int> auffrischungen_;
    bool notizenRot_ = false;
    int ersteAktivierung_ = -1;
};

}  // namespace mivo::masters
