#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QVector>

class QComboBox;
class QTabBar;

namespace mivo::ui {
class BaseCheckBox;
class BaseCombo;
class BaseComboText;
class BaseEdit;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters::properties::forms {

// Entry form of one text block, opened under the type code 400 + kind: name, text per language
// (one page per row of `sprachen`, the first editing `txt_mtxt`), the document-kind flags with the
// invoice kind, the user, and for dunning texts level, fee and interest.
class TexteForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // nid > 0 edits that block, otherwise a new one of kind typcode - 400; nkat is the folder
    // the navigator came from.
    TexteForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, int typcode,
              ui::RightsCheck rights = ui::loggedInUserRights(), QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    int art() const { return art_; }
    // Page n (0 = the first language) of the text.
    void spracheWaehlen(int seite);

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseCombo* textart = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseEdit* text = nullptr;
    QTabBar* sprachen = nullptr;
    ui::BaseLabel* flaggenLabel = nullptr;
    QVector<ui::BaseCheckBox*> flaggen;  // in the order of textFlaggen()
    QComboBox* rechnungsart = nullptr;
    ui::BaseLabel* userLabel = nullptr;
    ui::BaseComboText* user = nullptr;
    ui::BaseTextBox* mahnstufe = nullptr;
    ui::BaseTextBox* mahngebuehr = nullptr;
    ui::BaseTextBox* verzugszinsen = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    void rechnungsartenFuellen();
    void rechnungsartGewaehlt(int index);

    int art_ = 0;
    QVector<qint64> sprachIds_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::properties::forms
