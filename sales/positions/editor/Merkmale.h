#pragma once

#include "platform/expr/Value.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace mivo::sales {

class PositionEdit;

// One characteristic of an article (`merkmale`) with its working value.
struct Merkmal {
    enum Art { Eingabe = 1, Berechnung = 2, Text = 3, Auswahlbox = 4, Option = 5 };
    qint64 id = 0;
    int art = Eingabe;
    qint64 parent = 0;      // choice box of an option; option of a sub-characteristic; 0 on top
    int sort = 0;
    int nr = 0;             // MG(nr) in formulas
    QString bez;
    QString einheit;        // name of the unit shown after the input
    QString maske;
    QString plausibilitaet; // one condition a line
    QString formel;
    QString wert;           // working value as text, stored in `adp_cwert`
};

// A row of the dialog `parameter`: a characteristic shown with its input or choice box.
struct MerkmalZeile {
    qint64 merkmal = 0;
    bool eingerueckt = false;   // a sub-characteristic (has a parent)
    bool unterzeilen = false;   // the first choice of this choice box added its sub-rows
};

// The characteristic values of the edited position for article `nartid`, keyed by the
// position's `adt_nartid` at opening. Conditions and formulas run in the sandboxed formula
// language (MG(n), `mw`, Wenn, Runden, Aufrunden, Abrunden, Zwischen, arithmetic and
// comparisons); nothing else is callable. The stored rows are written only by `speichern`, into
// the editor's buffer `aufparam`, and committed with the editor's save.
class Merkmalwerte {
public:
    // Null when the article has no characteristics (no dialog).
    static std::unique_ptr<Merkmalwerte> oeffnen(PositionEdit& edit, qint64 nartid);

    const std::vector<Merkmal>& merkmale() const { return merkmale_; }
    const std::vector<MerkmalZeile>& zeilen() const { return zeilen_; }
    const Merkmal* merkmal(qint64 id) const;
    std::vector<const Merkmal*> optionen(qint64 auswahlbox) const;
    qint64 schluessel() const { return schluessel_; }
    int mgGroesse() const { return int(mg_.size()); }
    expr::Value mg(int nr) const;

    // The text an input shows: the value read as a number (German decimals), "nicht berechnet"
    // while its formula cannot be computed.
    QString anzeige(qint64 merkmal) const;
    bool nichtBerechnet(qint64 merkmal) const;
    // The option a choice box shows: the one named by its value, else the first.
    qint64 gewaehlteOption(qint64 auswahlbox) const;

    // An input left with `text`, or a choice box given `option`: the conditions are checked
    // against MG as it was (a failed or uncomputable line is shown), then MG(nr) takes the
    // value and every row is recomputed. False when a condition failed (the value stays).
    bool eingabe(qint64 merkmal, const QString& text);
    bool auswahl(qint64 auswahlbox, qint64 option);

    // One `aufparam` row per characteristic of the article (options and sub-characteristics
    // too) with its working value. Refused with a message, writing nothing, while a value is
    // outside its conditions or a formula cannot be computed.
    bool speichern();

    static constexpr const char* kAlias = "aufparam";
    static const QString& nichtBerechnetText();

private:
    explicit Merkmalwerte(PositionEdit& edit) : edit_(edit) {}
    std::optional<QString> pruefen(const Merkmal& m, const expr::Value& mw) const;
    void zeileAnhaengen(std::vector<MerkmalZeile>& ziel, const Merkmal& m) const;
    void neuBerechnen();
    expr::Value eingabewert(const Merkmal& m) const;
    Merkmal* finden(qint64 id);

    PositionEdit& edit_;
    qint64 schluessel_ = 0;
    std::vector<Merkmal> merkmale_;
    std::vector<MerkmalZeile> zeilen_;
    std::vector<expr::Value> mg_;
    std::vector<qint64> nichtBerechnet_;
    std::vector<qint64> verletzt_;  // characteristics whose value failed a condition
};

}  // namespace mivo::sales
