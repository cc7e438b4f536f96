#pragma once

#include "platform/expr/Expression.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::articles {

// One material form (sheet, round bar, tube ...): delivered data, read only. Its formulas are
// compiled once when the catalogue is read.
struct MaterialForm {
    qint64 nid = 0;     // mf_nid
    QString cform;      // mf_cform, the name in lists
    QString cformel;    // mf_cformel, quantity over nhoch, nbreit, ntief, ndu, ndu2, ndick, nmenge
    QString cabmess;    // mf_cabmess, dimension text over the fields of a bill-of-material line
    QString csymbol;    // mf_csymbol, picture symbole\<name>.bmp
    bool lbreit = false, ltief = false, ldu = false, ldu2 = false, ldick = false;  // dimensions asked

    expr::Expression formel;   // null when mf_cformel is empty or does not parse
    QString formelFehler;      // why mf_cformel does not parse
    // mf_cabmess with its field names read on a purchase position (stu_ names as bdt_);
    // texts inside it stay as written.
    expr::Expression abmess;
    QString abmessFehler;
};

// The catalogue of material forms: the installation's own table `materialform.dbf` of the old
// engine when the folder holds one, else the delivered `materialform.csv` (format in its header).
// A missing or unreadable table gives no forms and one message in fehler().
class MaterialFormKatalog {
public:
    static MaterialFormKatalog laden(const QString& folder);
    static MaterialFormKatalog ausText(const QString& text, const QString& source);
    static MaterialFormKatalog ausDbf(const QString& path);

    const std::vector<MaterialForm>& formen() const { return formen_; }
    const MaterialForm* find(qint64 nid) const;  // null for 0 and unknown ids
    // Why the table could not be read (forms then empty); rows passed over are listed in
    // uebergangen().
    const QString& fehler() const { return fehler_; }
    const QStringList& uebergangen() const { return uebergangen_; }

private:
    // One row, its fields as texts by column name; `stelle` names it in a message.
    void aufnehmen(const QString& stelle, const std::function<QString(const char*)>& feld);

    std::vector<MaterialForm> formen_;
    QString fehler_;
    QStringList uebergangen_;
};

// A formula of the form that does not parse or fails: to the error handler and its log
// ("Fehler in Formel der Materialform ..." with the reason as detail, no retry). Returns the
// whole text for the caller's result.
QString formelfehlerMelden(const MaterialForm& form, const QString& routine, const QString& detail);

// The program's catalogue, read on first use from the folder of shipped tables
// (dbf::shippedDataFolder()); a table that cannot be read is told once (stop icon) and no
// forms are offered.
const MaterialFormKatalog& materialformen();

}  // namespace mivo::articles
