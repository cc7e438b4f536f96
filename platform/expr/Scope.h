#pragma once

#include "platform/expr/Value.h"

#include <QHash>
#include <QString>
#include <vector>

namespace mivo::db { class Cursor; }

namespace mivo::expr {

// Where names of an expression get their values. A compiled expression resolves each name
// once per scope (resolve() gives a handle) and then reads it by handle on every
// evaluation; generation() must change whenever a resolve() answer could change.
// Names compare without regard to case. `memvarOnly` is set for `m.name`.
class Scope {
public:
    Scope();
    virtual ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    quint64 id() const { return id_; }
    virtual quint64 generation() const { return 0; }

    // A handle >= 0 for a known name, -1 otherwise. `qualifier` is the alias of
    // `alias.field` / `alias->field`, empty for a plain name.
    virtual int resolve(const QString& qualifier, const QString& name, bool memvarOnly) const = 0;
    virtual Value value(int handle) const = 0;
    // The stored value without a copy, where the scope keeps one (the fast path of numeric
    // formulas); null otherwise.
    virtual const Value* peek(int handle) const { (void)handle; return nullptr; }
    // Arrays (such as MG(n)): size 0 = not an array.
    virtual int arraySize(int handle) const;
    virtual Value element(int handle, int index) const;  // 1-based, checked by the caller
    // Assignment by commands; false when the name cannot be written.
    virtual bool assign(int handle, const Value& value);

private:
    quint64 id_;
};

// Memory variables and arrays, as the run context or a caller provides them.
class Variables : public Scope {
public:
    // Declares (or finds) the name and gives its handle; a new name changes the generation.
    int declare(const QString& name);
    void set(const QString& name, const Value& value) { set(declare(name), value); }
    void set(int handle, const Value& value) { slots_[std::size_t(handle)].value = value; }
    void set(int handle, Value&& value) { slots_[std::size_t(handle)].value = std::move(value); }
    void setArray(const QString& name, std::vector<Value> elements);
    void setElement(const QString& name, int index, const Value& value);  // 1-based, grows
    bool has(const QString& name) const { return index_.contains(name.toLower()); }
    Value get(const QString& name) const;  // null when absent

    quint64 generation() const override { return generation_; }
    int resolve(const QString& qualifier, const QString& name, bool memvarOnly) const override;
    Value value(int handle) const override { return slots_[std::size_t(handle)].value; }
    const Value* peek(int handle) const override { return &slots_[std::size_t(handle)].value; }
    int arraySize(int handle) const override;
    Value element(int handle, int index) const override;
    bool assign(int handle, const Value& value) override;

private:
    struct Slot {
        Value value;
        std::vector<Value> elements;
        bool array = false;
    };
    std::vector<Slot> slots_;
    QHash<QString, int> index_;
    quint64 generation_ = 0;
};

// The fields of a cursor's current row, under its alias. Fields are read-only here.
class CursorScope : public Scope {
public:
    explicit CursorScope(const db::Cursor& cursor) : cursor_(cursor) {}
    int resolve(const QString& qualifier, const QString& name, bool memvarOnly) const override;
    Value value(int handle) const override;

private:
    const db::Cursor& cursor_;
};

// Several scopes searched in the given order; the first that knows a name wins.
class ScopeChain : public Scope {
public:
    ScopeChain() = default;
    ScopeChain(std::initializer_list<Scope*> scopes);
    void append(Scope& scope);

    quint64 generation() const override;
    int resolve(const QString& qualifier, const QString& name, bool memvarOnly) const override;
    Value value(int handle) const override;
    const Value* peek(int handle) const override;
    int arraySize(int handle) const override;
    Value element(int handle, int index) const override;
    bool assign(int handle, const Value& value) override;

private:
    static constexpr int kShift = 24;
    Scope& at(int handle) const { return *scopes_[std::size_t(handle >> kShift)]; }
    std::vector<Scope*> scopes_;
    quint64 own_ = 0;
};

}  // namespace mivo::expr
