#pragma once
// The last value of an enumeration that data files store by number. Each such enumeration declares it
// beside its own definition, so a reader can refuse a number outside 0..last instead of casting it:
//   template <> struct engine::EnumLast<Slider::eDirection> { static constexpr auto value = Slider::D_TOP_TO_BOTTOM; };
// Left undefined for the rest, so reading an undeclared enumeration from data does not compile.
namespace engine {

template <typename T> struct EnumLast;

} // namespace engine
