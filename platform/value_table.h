// Tables that map one value to another: a constexpr array of pairs, looked up by
// the first of the pair.
#pragma once

#include <cstddef>
#include <type_traits>

namespace dos {

template <typename Key, typename Value>
struct Mapping {
  Key key;
  Value value;
};

// The value of `key` in `table`, or `otherwise` where the table has no pair for it.
template <typename Key, typename Value, std::size_t N>
constexpr Value MappedValue(const Mapping<Key, Value> (&table)[N], std::type_identity_t<Key> key,
                            std::type_identity_t<Value> otherwise) {
  for (const Mapping<Key, Value>& pair : table) {
    if (pair.key == key) return pair.value;
  }
  return otherwise;
}

}  // namespace dos
