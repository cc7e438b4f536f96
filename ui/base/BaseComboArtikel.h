#pragma once

#include "ui/base/ArticleChoice.h"
#include "ui/base/BoundControl.h"
#include "ui/base/LookupOpen.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mivo::ui {

// The article chooser: number box `txt_nnr`, name box, "Suchen", "Ansehen" and a result
// list for several revisions. Bound to an article id field (its control source).
class BaseComboArtikel : public QWidget, public BoundControl {
    Q_OBJECT
public:
    explicit BaseComboArtikel(QWidget* parent = nullptr);

    qint64 selectedID() const { return selectedId_; }
    // Takes the article: writes the bound field and sets `changed` when the id differs.
    void setSelectedID(qint64 id);
    bool changed = false;
    // The label that shows the designation of the chosen article (not owned).
    QPointer<QLabel> lblbezeichnung;

    // Lays the chooser over the lookup box and the number box it replaces.
    void SetPosition(QWidget* lookup, QWidget* numberBox);

    // Searches the typed number or name (Enter or leaving the box).
    void searchNumber();
    void searchName();
    void suchen();
    void oeffnen();
    void setRightsCheck(LookupRightsCheck check) { rights_ = std::move(check); }

    QLineEdit* txt_nnr() const { return number_; }
    QLineEdit* nameBox() const { return name_; }
    // The list of several revisions, made on the first search that offers them.
    QListWidget* resultList() const;

    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override;

signals:
    void userChanged();

private:
    void take(const ArticleChoice& choice);
    void show(qint64 id);
    db::Database* database() const;

    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    mutable QListWidget* list_ = nullptr;
    LookupRightsCheck rights_;
    qint64 selectedId_ = 0;
    bool readOnly_ = false;
};

}  // namespace mivo::ui
