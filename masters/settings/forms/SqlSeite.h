#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

#include <QString>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::masters::settings::forms {

// "Sql": server mode of the current tenant's data folder and its connection values, written
// while they are edited, not by the form's save.
class SqlSeite : public SyseinstSeite {
    Q_OBJECT
public:
    explicit SqlSeite(QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    // The tick or the clearing of the box, as a click does it.
    void umschalten(bool an);
    void testen();
    QLineEdit* box(const QString& key) const;

    QCheckBox* modus = nullptr;
    ui::BaseButton* testenKnopf = nullptr;
    static inline const QString kPlatzhalter = QString(15, QLatin1Char('*'));

private:
    void freigeben(bool an);
    void verlassen(QLineEdit* box);
    QString ordner_;
    std::vector<QLineEdit*> boxen_;
    QLineEdit* passwort_ = nullptr;
    bool passwortGetippt_ = false;
    bool vorbereitet_ = false;  // ticked once in this opening: the boxes take values
};

}  // namespace mivo::masters::settings::forms
