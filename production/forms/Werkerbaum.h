#pragma once

#include "production/Werkerauswahl.h"

#include <QWidget>

class QLineEdit;
class QTreeWidgetItem;

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {
class BaseTreeView;
}

namespace mivo::production::forms {

// The worker tree control `werkerauswahl`: the persons with their ticks and the day's image,
// a search line that opens on the first letter typed and narrows the list by name.
class Werkerbaum : public QWidget {
    Q_OBJECT
public:
    explicit Werkerbaum(db::DataSession& session, QWidget* parent = nullptr);

    // The properties; set them, then list (setting arbid, dfert or tagid lists again at once).
    Werkerauswahl& auswahl() { return auswahl_; }
    void setArbid(qint64 id);
    void setDfert(const QDate& tag);
    void setTagid(qint64 id);
    void auflisten();
    // A tick of the user; false when refused (the tree then shows what stands).
    bool ankreuzen(const QString& key, bool haken);
    void suchen(const QString& text);

    ui::BaseTreeView* baum() const { return baum_; }
    QLineEdit* suche() const { return suche_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeigen();
    void geaendert(QTreeWidgetItem* item, int column);

    Werkerauswahl auswahl_;
    ui::BaseTreeView* baum_ = nullptr;
    QLineEdit* suche_ = nullptr;
    bool fuellen_ = false;
};

}  // namespace mivo::production::forms
