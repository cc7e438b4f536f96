/*
 * Turns the names of an expression into integer handles and reads or writes values through them.
 * Callers resolve a name first and pass on only handles >= 0, since the handle calls index their
 * vectors unchecked. A chain asks its scopes in order and packs the winner's position and handle
 * into one int, which later calls split again. The generation counters tell callers when stored
 * handles have to be resolved anew.
 */
#include "platform/expr/Scope.h"

#include "platform/db/Cursor.h"

#include <atomic>

namespace mivo::expr {

namespace {
std::atomic<quint64> nextScopeId{1};
}

Scope::Scope() : id_(nextScopeId++) {}
Scope::~Scope() = default;
int Scope::arraySize(int) const { return 0; }
Value Scope::element(int, int) const { return {}; }
bool Scope::assign(int, const Value&) { return false; }

int Variables::declare(const QString& name) {
    const QString key = name.toLower();
    auto it = index_.constFind(key);
    if (it != index_.constEnd())
        return *it;
    // Slots are appended and not removed, so handles stay valid; a pointer from peek() may not
    // survive a new name, which can move the vector.
    slots_.emplace_back();
    index_.insert(key, int(slots_.size()) - 1);
    ++generation_;
    return int(slots_.size()) - 1;
}

void Variables::setArray(const QString& name, std::vector<Value> elements) {
    Slot& s = slots_[std::size_t(declare(name))];
    s.array = true;
    s.elements = std::move(elements);
}

void Variables::setElement(const QString& name, int index, const Value& value) {
    Slot& s = slots_[std::size_t(declare(name))];
    s.array = true;
    if (index < 1)
        return;
    // Index 3 on an empty array gives .F., .F., value.
    if (std::size_t(index) > s.elements.size())
        s.elements.resize(std::size_t(index), Value(false));  // xBase arrays start .F.
    s.elements[std::size_t(index) - 1] = value;
}

Value Variables::get(const QString& name) const {
    auto it = index_.constFind(name.toLower());
    return it == index_.constEnd() ? Value() : slots_[std::size_t(*it)].value;
}

int Variables::resolve(const QString& qualifier, const QString& name, bool) const {
    // `m.x` and `x` find the same slot; another qualifier gives -1, so a chain asks its next
    // scope.
    if (!qualifier.isEmpty() && qualifier.compare(QLatin1String("m"), Qt::CaseInsensitive) != 0)
        return -1;
    auto it = index_.constFind(name.toLower());
    return it == index_.constEnd() ? -1 : *it;
}

int Variables::arraySize(int handle) const {
    const Slot& s = slots_[std::size_t(handle)];
    return s.array ? int(s.elements.size()) : 0;
}

Value Variables::element(int handle, int index) const {
    return slots_[std::size_t(handle)].elements[std::size_t(index) - 1];
}

bool Variables::assign(int handle, const Value& value) {
    Slot& s = slots_[std::size_t(handle)];
    // A plain assignment turns an array back into a simple variable; its elements are lost.
    s.value = value;
    s.array = false;
    s.elements.clear();
    return true;
}

int CursorScope::resolve(const QString& qualifier, const QString& name, bool memvarOnly) const {
    if (memvarOnly)
        return -1;
    if (!qualifier.isEmpty() && qualifier.compare(cursor_.alias(), Qt::CaseInsensitive) != 0)
        return -1;
    return cursor_.fieldIndex(name.toLower());
}

Value CursorScope::value(int handle) const {
    // Without a current row the field still yields an empty value of its own type.
    if (cursor_.eof() || cursor_.bof())
        return Value::fromDb(db::Value::empty(cursor_.fields()[std::size_t(handle)].type));
    return Value::fromDb(cursor_.value(cursor_.position(), handle));
}

ScopeChain::ScopeChain(std::initializer_list<Scope*> scopes) {
    for (Scope* s : scopes)
        append(*s);
}

void ScopeChain::append(Scope& scope) {
    scopes_.push_back(&scope);
    ++own_;
}

quint64 ScopeChain::generation() const {
    quint64 g = own_;
    // Weighted by position, so order counts; id() tells apart scopes that share a generation.
    // Overflow wraps, as quint64 is unsigned.
    for (const Scope* s : scopes_)
        g = g * 1000003u + s->generation() + s->id();
    return g;
}

int ScopeChain::resolve(const QString& qualifier, const QString& name, bool memvarOnly) const {
    for (std::size_t i = 0; i < scopes_.size(); ++i) {
        const int h = scopes_[i]->resolve(qualifier, name, memvarOnly);
        // Larger handles would run into the position bits and count as not found. Scope 2 with
        // handle 5 gives (2 << 24) | 5 = 33554437.
        if (h >= 0 && h < (1 << kShift))
            return int(i << kShift) | h;
    }
    return -1;
}

Value ScopeChain::value(int handle) const { return at(handle).value(handle & ((1 << kShift) - 1)); }
const Value* ScopeChain::peek(int handle) const { return at(handle).peek(handle & ((1 << kShift) - 1)); }
int ScopeChain::arraySize(int handle) const { return at(handle).arraySize(handle & ((1 << kShift) - 1)); }
Value ScopeChain::element(int handle, int index) const {
    return at(handle).element(handle & ((1 << kShift) - 1), index);
}
bool ScopeChain::assign(int handle, const Value& value) {
    return at(handle).assign(handle & ((1 << kShift) - 1), value);
}

}  // namespace mivo::expr
