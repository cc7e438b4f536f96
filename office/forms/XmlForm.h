#pragma once

#include "office/documents/XmlAustausch.h"

#include <QDialog>

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::office::forms {

// What the exchange form reaches outside itself: the marked entries of the main list, the file
// dialogs and the registry's text of a type code.
struct XmlFormDienste {
    std::function<std::vector<qint64>()> markiert;
    std::function<QString()> exportDatei;  // empty: cancelled
    std::function<QString()> importDatei;  // empty: cancelled
    std::function<QString(int)> typText;
};

// The exchange form "XML": exports the marked entries of the list or imports a file into it.
class XmlForm : public QDialog {
    Q_OBJECT
public:
    XmlForm(db::Database& db, documents::XmlListe liste, XmlFormDienste dienste, QWidget* parent = nullptr);

    // True when the file was written or read in; the form closes then.
    bool exportieren();
    bool importieren();
    const documents::XmlZuordnungen& zuordnungen() const { return zuordnungen_; }

private:
    db::Database& db_;
    documents::XmlListe liste_;
    XmlFormDienste dienste_;
    documents::XmlZuordnungen zuordnungen_;
};

}  // namespace mivo::office::forms
