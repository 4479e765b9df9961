#pragma once

#include "packets/dali/DaliFields.h"

// An optional field of a DALI record with its getter and its holder setter. The setter takes one
// reference on the given box (null unsets) and releases the old one; the same box changes nothing.
#define BELVO_DALI_OPT(Type, name)                                                           \
public:                                                                                      \
    const ::Vesk::Orvel::Rozodu::DaliFields::Opt<Type>& get_##name() const { return m_##name; } \
    void set_##name(::Vesk::Orvel::QValueShell<Type>* holder) { m_##name = holder; }        \
                                                                                             \
private:                                                                                     \
    ::Vesk::Orvel::Rozodu::DaliFields::Opt<Type> m_##name;

// A field without a holder setter: whoever fills it replaces it through the mutable accessor.
#define BELVO_DALI_FIELD(Type, name)                                                         \
public:                                                                                      \
    const Type& get_##name() const { return m_##name; }                                      \
    Type& name() { return m_##name; }                                                        \
                                                                                             \
private:                                                                                     \
    Type m_##name;
