#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mivo::ui {
class BaseButton;
}
namespace mivo::articles {
struct ArtikelSeitenKontext;
}

namespace mivo::articles::bom {

// "Import" (Basebutton15) and "Zeichnungen anhängen" (Basebutton16) of a bill-of-material page,
// the grid page's and the tree page's alike; the page places the two buttons.
class Importknoepfe : public QObject {
    Q_OBJECT
public:
    struct Seite {
        bool baum = false;                   // the tree page: the customer imports of the firm login first
        std::function<qint64()> kostenart;   // the cost type shown (−1 "Gesamt")
        std::function<void()> neuAufbauen;   // the page's rebuild after an import
        std::function<void()> auffrischen;   // the page's refresh after new attachments
    };
    Importknoepfe(ArtikelSeitenKontext& kontext, QWidget* seite, Seite wege);

    // The file chosen (`dateiWahl`); on the tree page a customer import of the firm login, else
    // the STL or workbook import into the buffer, the owner's first line current and the page
    // rebuilt. A bad file is told and nothing changes.
    void importieren();
    // The attachment dialog (`anhangDialog`) over the current line's list; OK commits the line's
    // list and adds it to the article's file list.
    void zeichnungenAnhaengen();
    // The paper clip follows the current line's attachments.
    void auffrischen();

    std::function<QString(QWidget*)> dateiWahl;
    std::function<std::optional<QString>(QWidget*, const QString& liste, const QString& ordner)> anhangDialog;

    ui::BaseButton* importKnopf = nullptr;
    ui::BaseButton* anhangKnopf = nullptr;

private:
    ArtikelSeitenKontext& kontext_;
    QWidget* seite_;
    Seite wege_;
};

}  // namespace mivo::articles::bom
