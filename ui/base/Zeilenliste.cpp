/*
 * Builds the grid and its three command buttons, puts them into the caller's layout, and wires
 * each button and the double click to a command that runs through frame::geschuetzt. The returned
 * struct holds plain pointers: the grid and the buttons are children of `parent`, which deletes
 * them.
 */
#include "ui/base/Zeilenliste.h"

#include "frame/errors/Geschuetzt.h"
#include "ui/base/BaseButton.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace mivo::ui {

Zeilenliste zeilenliste(QWidget* parent, QBoxLayout* layout, const QString& gridName, const QStringList& spalten, const QString& titel,
                        Zeilenbefehle befehle) {
    Zeilenliste l;
    l.grid = new QTableWidget(parent);
    l.grid->setObjectName(gridName);
    l.grid->setColumnCount(int(spalten.size()));
    l.grid->setHorizontalHeaderLabels(spalten);
    QFont kopf = l.grid->horizontalHeader()->font();
    kopf.setPointSize(8);
    l.grid->horizontalHeader()->setFont(kopf);
    l.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    l.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    l.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l.grid->verticalHeader()->hide();
    layout->addWidget(l.grid);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* text, const char* name, std::function<void()> befehl) {
        auto* b = new BaseButton(QString::fromUtf8(text), parent);
        b->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(b);
        // The slot keeps its own copies of the title and the command, since both may be gone by
        // the time somebody clicks. With `parent` as context the connection ends when the form
        // does.
        QObject::connect(b, &QPushButton::clicked, parent, [titel, befehl] { frame::geschuetzt(titel, befehl); });
        return b;
    };
    l.neu = knopf("Neu", "cmdNeu", befehle.neu);
    l.bearbeiten = knopf("Bearbeiten", "cmdBearbeiten", befehle.bearbeiten);
    l.loeschen = knopf("Löschen", "cmdLoeschen", befehle.loeschen);
    knoepfe->addStretch(1);
    layout->addLayout(knoepfe);
    QObject::connect(l.grid, &QTableWidget::cellDoubleClicked, parent,
                     [titel, bearbeiten = befehle.bearbeiten] { frame::geschuetzt(titel, bearbeiten); });
    return l;
}

}  // namespace mivo::ui
