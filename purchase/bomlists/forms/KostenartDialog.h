#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QRadioButton;

namespace mivo::purchase::bomlists {

// The cost types of the print list to tick and the sort to choose.
class KostenartDialog : public QDialog {
    Q_OBJECT
public:
    KostenartDialog(const QStringList& kostenarten, int sortierung, QWidget* parent = nullptr);
    QListWidget* liste = nullptr;
    QRadioButton* nachListe = nullptr;
    QRadioButton* nachKategorie = nullptr;
};

}  // namespace mivo::purchase::bomlists
