/*
 * Gives access to a cell's layers by enum and names those layers for the files. Both subscript
 * operators test the value with IsLayer and, for anything that is not a layer, log an error and
 * return an empty pointer instead of indexing past the array.
 */
#include "data/TileDefCell.h"

#include "data/EnumTable.h"
#include "engine/base/Log.h"

namespace {

constexpr EnumTable<TileDefCell::eCellType>::Entry kCellTypes[] = {
    {TileDefCell::eCellType::C_BASE, "C_BASE"},
    {TileDefCell::eCellType::C_AUX_BASE, "C_AUX_BASE"},
    {TileDefCell::eCellType::C_ITEM, "C_ITEM"},
};
constexpr EnumTable<TileDefCell::eCellType> kCellTypeTable{kCellTypes};

// Also catches negative numbers, which a cast can put into the enum.
bool IsLayer(TileDefCell::eCellType cellType) {
    int i = static_cast<int>(cellType);
    return i >= 0 && i < TileDefCell::kLayerCount;
}

} // namespace

std::shared_ptr<const TileDef>& TileDefCell::operator[](eCellType cellType) {
    if (IsLayer(cellType)) return tiles[static_cast<std::size_t>(cellType)];
    engine::Log::Error("TileDefCell: no layer " + std::to_string(static_cast<int>(cellType)));
    static std::shared_ptr<const TileDef> nowhere;
    // The one static pointer serves all bad calls, so whatever an earlier caller wrote into it is
    // dropped before it is lent out again.
    nowhere.reset();
    return nowhere;
}

const std::shared_ptr<const TileDef>& TileDefCell::operator[](eCellType cellType) const {
    if (IsLayer(cellType)) return tiles[static_cast<std::size_t>(cellType)];
    engine::Log::Error("TileDefCell: no layer " + std::to_string(static_cast<int>(cellType)));
    // Callers cannot write to this one, so it needs no reset.
    static const std::shared_ptr<const TileDef> none;
    return none;
}

const EnumTable<TileDefCell::eCellType>& TileDefCell::CellTypes() { return kCellTypeTable; }
