// The inks both pictures draw their texts and lines with; the colours of the
// levels of service are in level_of_service.h.
#pragma once

namespace gyrocap::tool {

inline constexpr char kInk[] = "#1f2328";       // texts, axes, outlines
inline constexpr char kMutedInk[] = "#6b7075";  // secondary texts and marks

}  // namespace gyrocap::tool
