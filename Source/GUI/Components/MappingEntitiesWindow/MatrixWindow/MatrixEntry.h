#pragma once

class AddressInstance;
class TypeTagInstance;

/** One visible row of a matrix tree as the grid sees it: an instance, and the argument it
    joins when it stands for exactly one (an argument row, or an instance with one
    argument); null for an instance with several arguments. */
struct MatrixEntry
{
    AddressInstance* instance = nullptr;
    TypeTagInstance* typeTagInstance = nullptr;
};
