#pragma once

namespace korvath {

/// The entry of `T` in the type table. KORVATH_DESCRIBE (describe.h) defines it.
template <class T>
struct Description;

} // namespace korvath

/// Put this line in a class whose KORVATH_DESCRIBE lists private members.
#define KORVATH_REFLECTED                                                                          \
    template <class>                                                                               \
    friend struct ::korvath::Description
