#pragma once

#include <QString>
#include <QWidget>

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::masters {

class AdresseForm;
struct AdresseFormStand;

// The eighteen pages of the address form in tab order.
enum class AdrSeite : int {
    Adressdaten = 1, Anschriften, Kategorie, Notizen, Konditionen, Zusatzfelder, Aktivitaeten, Werbematerial,
    Dokumente, Reklamationen, Vertreter, Stellenbeschreibung, Zusatztext, Frachtkosten, Historie, FlexZusatz, Ftp,
    Liefertermine
};
inline constexpr int kAdrSeiten = 18;
QString adrSeitenTitel(AdrSeite seite);

// What a page holds once it was first reached. refresh() runs on every later visit (and right
// after the first build).
class AdrSeitenInhalt : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void auffrischen() {}

protected:
    // Two lists one above the other in 8-point type, named "basegrid1" and "basegrid2".
    void zweiListen(ui::BaseGrid*& oben, ui::BaseGrid*& unten);
};

}  // namespace mivo::masters
