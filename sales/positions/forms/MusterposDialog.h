#pragma once

#include "sales/positions/Musterpos.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QToolButton;
class QPushButton;

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::forms {

// `musterpos(nid)`: the templates as a wall of 15 pictures a page; a double click or OK opens the
// position editor for a new position of the document copied from the template. It adds, edits
// and deletes templates and stays open until closed.
class MusterposDialog : public QDialog {
public:
    // The position editor: position (0 new), document, copy source; the form registry's
    // "position" unless a caller hands another.
    using Editor = std::function<void(qint64 nid, qint64 naufid, qint64 ncopy)>;

    MusterposDialog(db::DataSession& session, qint64 naufid, QWidget* parent = nullptr, Editor editor = {});

    int seite() const { return seite_.seite; }
    const MusterSeite& aktuelleSeite() const { return seite_; }
    qint64 gewaehlt() const { return gewaehlt_; }
    QToolButton* bild(int i) const { return bilder_[std::size_t(i)]; }
    QToolButton* hoch() const { return hoch_; }
    QToolButton* runter() const { return runter_; }

    void waehlen(int platz);
    void neuePosition(int platz);  // double click
    void ok();
    void textposition();
    void bearbeiten();
    void neueMusterposition();
    void loeschen();
    void blaettern(int schritt);

private:
    void bilder(int seite);
    bool auswahlDa();

    db::DataSession& session_;
    qint64 naufid_;
    Editor editor_;
    MusterSeite seite_;
    qint64 gewaehlt_ = 0;
    std::array<QToolButton*, kMusterJeSeite> bilder_{};
    QToolButton* hoch_ = nullptr;
    QToolButton* runter_ = nullptr;
};

}  // namespace mivo::sales::forms
