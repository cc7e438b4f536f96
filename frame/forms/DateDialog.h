#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

namespace mivo::frame {

// "Zeitraum": one date with OK and "Abbrechen".
class DateDialog : public QDialog {
    Q_OBJECT
public:
    DateDialog(const QString& label, const QDate& date, QWidget* parent = nullptr);
    QDate date() const;

private:
    QDateEdit* edit_;
};

}  // namespace mivo::frame
