#pragma once

#include "ui/base/StandardForm2.h"

#include <QHash>
#include <QList>

class QTableView;

namespace mivo::ui {
class CursorTableModel;
}

namespace mivo::articles {

// Translation of article texts: one line per article and translation language with its short
// text and description, saved into `artikellng` through the form's save.
class Translate : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 2;

    Translate(const ui::FormSetup& setup, const QList<qint64>& artikel, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    QTableView* liste = nullptr;
    ui::CursorTableModel* modell = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles
