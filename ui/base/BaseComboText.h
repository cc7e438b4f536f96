#pragma once

#include "ui/base/BoundControl.h"
#include "ui/base/LookupConfig.h"
#include "ui/base/LookupOpen.h"
#include "ui/base/LookupSearch.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCompleter;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTimer;

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::ui {

// The lookup box of one type code: a text box with type-ahead on number then shown field,
// "Suchen" (the navigator as picker) and "Ansehen" (the entry's form). Bound through the
// form's Binder to its control source: the chosen id, or the shown text for a text field.
// A choice leaves the looked-up table (alias `ctable`) on the chosen row.
class BaseComboText : public QWidget, public BoundControl {
    Q_OBJECT
public:
    explicit BaseComboText(QWidget* parent = nullptr);
    ~BaseComboText() override;

    // Set before Init(); settings changed after the set-up (a form binding the box first) take
    // effect at the box's next use.
    LookupSettings settings;
    QString controlsource2;  // "[alias.]field": the shown or typed text
    QString controlsource3;  // "[alias.]field": the position id the picker returns
    bool pflichtfeld = false;
    bool nosearch = false;
    bool lchecklieferant = false;
    bool lautoanlegen = false;
    bool lnotmodal = false;
    bool lcheckstate = false;

    // Works out the configuration from the registry row of ntype; run again after changing
    // the type. A configuration error is told once and leaves the box offering nothing.
    void Init();
    const LookupConfig& config() const;
    const LookupSearch* search() const { return search_.get(); }

    qint64 value() const { return value_; }
    void setValue(qint64 id);  // by code: writes the bound field and shows the entry
    QString displayValue() const;
    void setDisplayValue(const QString& text);  // another text marks the box changed

    bool changed = false;       // a user choice; the owner clears it
    bool inchange = false;      // the box is writing its choice
    bool lfocus = false;        // the box holds the focus
    bool button1_click = false; // "Suchen" is handling a click
    bool button2_click = false; // "Ansehen" is handling a click
    bool showlist() const;

    // Shows the bound value and leaves the looked-up table on its row; `keepPosition` leaves
    // the text as typed while the box has the focus.
    void Refresh(bool keepPosition = false);
    // Leaving the box: resolves the typed text. False when refused (the box keeps the focus).
    bool LostFocus();
    // "Suchen" and "Ansehen".
    void suchen();
    void oeffnen();

    // The rights "Ansehen" asks; default: the logged-in user's.
    void setRightsCheck(LookupRightsCheck check) { rights_ = std::move(check); }

    QLineEdit* textBox() const { return text_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* openButton() const { return openButton_; }

    void refreshFromCursor() override { Refresh(); }
    void applyReadOnly(bool readOnly) override;

signals:
    void changeRaised();
    void auswahlboxCalled();

protected:
    // Called after every accepted validation of a typed or chosen entry.
    virtual void change() { emit changeRaised(); }
    // Called after the entry's form, opened modally from the box, has closed.
    virtual void auswahlbox() { emit auswahlboxCalled(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureInit();
    void einrichten();  // the configuration from the type code, without showing
    QTimer* tippen();   // the pause after typing before the list is filled, made on first use
    void apply(const LookupResolution& resolution, const QString& typed);
    void choose(qint64 id, qint64 pos);
    void show(qint64 id);
    // "[alias.]field" of controlsource2/3: the cursor on a row holding the field, else null.
    db::Cursor* textTarget(const QString& target, QString& field);
    QString readText(const QString& target);
    void writeText(const QString& target, const QVariant& value);
    void fillList();
    // The type-ahead list, made on first use.
    QCompleter* vorschlagsliste();
    db::DataSession& lookupSession();
    db::Database* database() const;

    QLineEdit* text_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QCompleter* completer_ = nullptr;  // null until a list was shown
    QStandardItemModel* items_ = nullptr;  // null until the first list was read
    QTimer* typing_ = nullptr;             // null until the first typing
    std::unique_ptr<LookupSearch> search_;
    std::unique_ptr<db::DataSession> ownSession_;
    std::optional<bool> readsApart_;  // decided at the first read: a cursor opened by the box itself stays shared
    LookupRightsCheck rights_;
    qint64 value_ = 0;
    QString shown_;
    bool initialised_ = false;
    LookupSettings eingerichtetMit_;  // the settings of the set-up
    bool readOnly_ = false;
    bool choosing_ = false;
};

}  // namespace mivo::ui
