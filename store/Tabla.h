#pragma once

#include "platform/KarvoError.h"

#include <array>
#include <cstddef>

// A fixed-size family of values addressed by one or more slot numbers,
// each counted from 0: Tabla<QString, 8, 37> holds the slots (0..7, 0..36)
// and is read and written as t(l, d). A slot outside its range throws
// KarvoError 9 ("Subíndice fuera del intervalo"), so the assignment that
// used it fails and the caller's failure report takes it.
template<typename T, int... Sizes>
class Tabla
{
    static_assert(sizeof...(Sizes) > 0, "a family has at least one slot number");

public:
    static constexpr std::size_t size = (std::size_t(Sizes) * ...);

    template<typename... I>
    T &operator()(I... slots)
    {
        static_assert(sizeof...(I) == sizeof...(Sizes), "one number per slot");
        return m_values[offset(int(slots)...)];
    }
    template<typename... I>
    const T &operator()(I... slots) const
    {
        static_assert(sizeof...(I) == sizeof...(Sizes), "one number per slot");
        return m_values[offset(int(slots)...)];
    }

    // True when every slot number lies in its range.
    template<typename... I>
    static bool contains(I... slots)
    {
        const int given[] = {int(slots)...};
        const int sizes[] = {Sizes...};
        for (std::size_t k = 0; k < sizeof...(Sizes); ++k)
            if (given[k] < 0 || given[k] >= sizes[k])
                return false;
        return true;
    }

    void fill(const T &value) { m_values.fill(value); }

    bool operator==(const Tabla &other) const { return m_values == other.m_values; }

private:
    template<typename... I>
    static std::size_t offset(I... slots)
    {
        const int given[] = {slots...};
        const int sizes[] = {Sizes...};
        std::size_t at = 0;
        for (std::size_t k = 0; k < sizeof...(Sizes); ++k) {
            if (given[k] < 0 || given[k] >= sizes[k])
                throw KarvoError::subscriptOutOfRange();
            at = at * std::size_t(sizes[k]) + std::size_t(given[k]);
        }
        return at;
    }

    std::array<T, size> m_values{};
};
