#pragma once

#include "purchase/takeover/Lieferantenliste.h"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;

namespace mivo::purchase::takeover::forms {

// The supplier picker `lieferanten`: a text over a list of suppliers to tick, every one ticked
// at first; OK hands back the ticked ones.
class Lieferantenauswahl : public QDialog {
    Q_OBJECT
public:
    Lieferantenauswahl(const QString& text, const std::vector<Lieferantenzeile>& zeilen, QWidget* parent = nullptr);
    std::vector<qint64> angekreuzt() const;
    QListWidget* liste = nullptr;

private:
    std::vector<Lieferantenzeile> zeilen_;
};

// Shows the picker modally; none when cancelled.
std::optional<std::vector<qint64>> lieferantenWaehlen(const QString& text, const std::vector<Lieferantenzeile>& zeilen,
                                                      QWidget* parent = nullptr);

}  // namespace mivo::purchase::takeover::forms
