#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::office::forms {

// "Faxen": confirms or changes recipient and number before a fax goes out. The address's fax
// numbers (communication kind 3) are kept in a working list of the dialog; rows it adds there
// are never written back.
class FaxDialog : public QDialog {
    Q_OBJECT
public:
    FaxDialog(db::Database& d, qint64 adrid, const QString& nummer, QWidget* parent = nullptr);

    // The caller's answers.
    bool labort() const { return labort_; }
    QString cfax() const { return cfax_; }
    QString cfaxname() const { return cfaxname_; }

    // Locates the address and loads its fax numbers (leaving the lookup box).
    void adresseLaden(qint64 adrid);
    // "Fax" (1) or "Fax2" (2).
    void faxWaehlen(int lfd);
    // The fax-picture button: the shown number, formed, into the number box.
    void nummerUebernehmen();
    // "OK": false when the number is empty (the dialog stays open).
    bool bestaetigen();

    QLineEdit* nummerBox() const { return nummer_; }
    QLineEdit* gewaehlteNummer() const { return gewaehlt_; }
    QComboBox* faxAuswahl() const { return wahl_; }

    void reject() override;  // "Abbrechen" and the close box: cancelled

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Esc asks first

private:
    struct Faxzeile {
        int lfd = 1;
        QString wert;
    };
    void zeigen(int zeile);

    db::Database& d_;
    qint64 adrid_ = 0;
    QString kurzname_;
    QList<Faxzeile> liste_;
    bool labort_ = true;
    QString cfax_, cfaxname_;
    ui::BaseComboText* adresse_ = nullptr;
    QLineEdit* suchtext_ = nullptr;  // the shown name where no address lookup is configured
    QList<QLineEdit*> felder_;
    QComboBox* wahl_ = nullptr;
    QLineEdit* gewaehlt_ = nullptr;
    QLineEdit* nummer_ = nullptr;
};

}  // namespace mivo::office::forms
