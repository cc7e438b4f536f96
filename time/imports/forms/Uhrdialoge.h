#pragma once

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace mivo::time::imports {
class Stempeluhr;
}

namespace mivo::time::imports::forms {

// `jevfat`: the production order and its production start of an order start. An empty number
// is accepted (0); a number the production database does not hold keeps the field.
class JevfatDialog : public QDialog {
    Q_OBJECT
public:
    JevfatDialog(Stempeluhr& uhr, QWidget* parent = nullptr);
    qint64 nummer() const;
    QDateTime start() const;
    QLineEdit* nummerFeld() const { return nummer_; }
    QDateTimeEdit* startFeld() const { return start_; }
    QLabel* beschreibung() const { return text_; }
    bool nummerPruefen();  // false: the field may not be left
    void accept() override;

private:
    Stempeluhr& uhr_;
    QLineEdit* nummer_;
    QLabel* text_;
    QDateTimeEdit* start_;
};

// `jevtat`: the activity of an order start; it must be one the production database holds.
class JevtatDialog : public QDialog {
    Q_OBJECT
public:
    JevtatDialog(Stempeluhr& uhr, QWidget* parent = nullptr);
    qint64 nummer() const;
    QLineEdit* nummerFeld() const { return nummer_; }
    QLabel* beschreibung() const { return text_; }
    bool nummerPruefen();
    void accept() override;

private:
    Stempeluhr& uhr_;
    QLineEdit* nummer_;
    QLabel* text_;
};

}  // namespace mivo::time::imports::forms
