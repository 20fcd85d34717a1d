#pragma once

/** An object with a sort key that can sort its own children. */
class Sortable
{
public:
    virtual ~Sortable() = default;
    virtual float getSortValue() const { return 0.0f; }
    virtual void sortChildren() {}
};
