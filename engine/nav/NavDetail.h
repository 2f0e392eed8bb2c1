// Shared by the baker and the run-time mesh. Internal to engine/nav: it includes the
// library headers, which nothing outside this folder may see.
#pragma once

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace eng::navdetail {

// Polygon flag of walkable ground; the query filter includes only it.
constexpr unsigned short kWalkFlag = 0x01;

// Tiles are kept uncompressed: a house's layers are small, and a plain copy makes damaged
// cache data easy to reject by size.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Marks walkable polygons with kWalkFlag; carved ones have the null area and are dropped.
struct WalkableFlags final : dtTileCacheMeshProcess {
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace eng::navdetail
