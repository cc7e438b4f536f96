#pragma once

#include "exchange/forms/StatistikDiagrammForm.h"
#include "exchange/statistics/Statistik.h"

#include <array>

class QDateEdit;
class QLabel;

namespace mivo::exchange::forms {

// The form `stats` ("Umsatzstatistik"): net turnover of invoices, orders, offers and incoming
// invoices by month, quarter or year, beside up to five earlier years, or over an entered
// period. Changes nothing.
class StatistikForm : public StatistikDiagrammForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit StatistikForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    ~StatistikForm() override;

    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
    QLabel* bisLabel = nullptr;
    std::array<QCheckBox*, statistics::kReihen> reihenwahl{};  // "Rechnungsausgang", ...
    QCheckBox* nachLieferdatum = nullptr;
    QCheckBox* nachBuchungsdatum = nullptr;
    QCheckBox* ohneErsteAbschlag = nullptr;  // hidden unless `ar_kumuliert` is "0"

    void datumVerlassen() { neuRechnen(); }
    const statistics::StatistikWerte& werte() const { return werte_; }

    // Within one year offset the four series share a hue in four shades, darker from invoices to
    // incoming invoices; the offsets differ in hue.
    static QColor farbe(int offset, int reihe);

protected:
    void rechnen(int bisOffset) override;
    std::vector<Diagrammreihe> reihen(int bisOffset) override;
    QString titel() const override { return QStringLiteral("Umsatz"); }
    QString untertitel() const override { return QStringLiteral("(netto)"); }

    void zeitraumGesetzt() override;

private:
    void zeitraumAnzeigen();
    statistics::StatistikWerte werte_{};
};

}  // namespace mivo::exchange::forms
