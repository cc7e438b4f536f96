#pragma once

#include "masters/settings/Tagseiten.h"
#include "masters/settings/forms/SyseinstSeiten.h"

#include <functional>

class QLineEdit;
class QToolButton;

namespace mivo::masters::settings::forms {

// "Texte", "Nachkalk." and "Vorkalk.": every text box of the page with a key in its tag is a
// setting of the page's section, loaded and saved by the page's rule.
class TagSeite : public SyseinstSeite {
    Q_OBJECT
public:
    TagSeite(Tagseite seite, QWidget* parent = nullptr);

    void laden() override;
    QString schreiben() override;

    QLineEdit* box(const QString& key) const;
    // "Texte": the font button and the platform's font dialog ("name,size,style"; empty when
    // cancelled).
    QToolButton* schriftKnopf = nullptr;
    std::function<QString(QWidget*)> schriftDialog;
    void schriftWaehlen();

private:
    QList<QLineEdit*> tagBoxenDerSeite() const;
    bool istZahl(const QLineEdit* box) const;
    Tagseite seite_;
};

}  // namespace mivo::masters::settings::forms
