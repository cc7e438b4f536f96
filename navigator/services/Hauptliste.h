#pragma once

#include <QVector>
#include <QtGlobal>

#include <functional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::navigator {

// The main window's list `curerg`, for dialogs that work on its ticked entries from a data
// session of their own. The main window registers it while it lives.
using HauptlisteQuelle = std::function<db::Cursor*()>;
void setHauptliste(const void* besitzer, HauptlisteQuelle quelle);
void clearHauptliste(const void* besitzer);  // only when `besitzer` still owns it
db::Cursor* hauptliste();                   // nullptr without a main window or list

// The ticks of the main list as the session's own `curerg` (`auswahl`, `interne_id` of every
// row the list shows), so that a dialog keeps them while the main list is built again. Nothing
// is made without a main list holding both fields.
void hauptlisteUebernehmen(db::DataSession& session);

// The main list with all its columns (`auswahl` and `interne_id` among them) as the session's
// `curerg`, and the detail rows under it as `curadt` while the details are shown; for the
// dialogs that export what the user sees. False (and no cursor) without a main list.
using ListenKopie = std::function<bool(db::DataSession& session)>;
void setListenKopie(const void* besitzer, ListenKopie kopie);
void clearListenKopie(const void* besitzer);
bool listenKopieren(db::DataSession& session);

// The ids of the rows the main list shows ticked, in its order; empty without a main list.
QVector<qint64> hauptlisteMarkiert();

// The id of the row `schritt` rows after (or, negative, before) the row of `id` among the rows
// the main list shows; 0 past either end, without the id or without a main list.
qint64 hauptlisteNachbar(qint64 id, int schritt);

}  // namespace mivo::navigator
