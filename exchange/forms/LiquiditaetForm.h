#pragma once

#include "exchange/accounting/Liquiditaet.h"
#include "exchange/forms/StatistikDiagrammForm.h"

namespace mivo::exchange::forms {

// The form `lq`: the gross payments expected in and out by expected payment date, by month,
// quarter or year, beside up to five earlier years. Writes nothing.
class LiquiditaetForm : public StatistikDiagrammForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit LiquiditaetForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    ~LiquiditaetForm() override;

    QCheckBox* eingaenge = nullptr;    // "Zahlungseingänge"
    QCheckBox* ausgaenge = nullptr;    // "Zahlungsausgänge"
    QCheckBox* keinSkonto = nullptr;   // "kein Skonto abziehen"

    const accounting::LiquiditaetWerte& werte() const { return werte_; }

protected:
    void rechnen(int bisOffset) override;
    std::vector<Diagrammreihe> reihen(int bisOffset) override;
    QString titel() const override { return QStringLiteral("Liquidität"); }
    QString untertitel() const override { return QStringLiteral("(brutto)"); }

private:
    accounting::LiquiditaetWerte werte_;
};

}  // namespace mivo::exchange::forms
