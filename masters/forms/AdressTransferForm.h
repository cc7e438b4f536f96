#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// `Tessavorn`: hands the chosen addresses of the sales tenant (`daten.mivo_vertrieb`) over to
// the tenant `daten.Tessavorn`. Modal, centred, without window buttons.
class AdressTransferForm : public QDialog {
    Q_OBJECT
public:
    // Opens a tenant by its name ("mivo_vertrieb"); null with the German reason when it cannot.
    using MandantOeffner = std::function<std::unique_ptr<db::Database>(const QString& name, QString& meldung)>;

    AdressTransferForm(QVector<qint64> aidExport, QStringList weitere, QWidget* parent = nullptr);
    void setMandantOeffner(MandantOeffner oeffner) { oeffner_ = std::move(oeffner); }

    // "Exportieren": true when the run completed (the form then closes).
    bool exportieren();

    QPushButton* exportKnopf = nullptr;
    QPushButton* schliessenKnopf = nullptr;

    // The tenant folders beside the program.
    static std::unique_ptr<db::Database> mandantOeffnen(const QString& name, QString& meldung);

private:
    QVector<qint64> aid_;
    QStringList weitere_;
    MandantOeffner oeffner_;
};

}  // namespace mivo::masters
