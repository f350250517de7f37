/*
 * Lists the ways of drawing the sprites and turns a name from that list into a ready form.
 * Creation is passed on to the tiled, vertex and record factories, whose null result means that no
 * form can be had. The orthographic matrix is built here from the same scale and offset that other
 * forms send as plain uniforms.
 */
#include "bench/glpaths/Forms.h"

namespace glpaths {

const std::vector<SFormInfo>& AllForms()
{
    // Built on the first call and kept, so the reference stays valid. MakeRecordForm compares
    // these exact strings, so a name changed here must change there too.
    static const std::vector<SFormInfo> forms = {
        {"a_ring_map_u16_3000", 33, "24-byte vertices, uint16 indices copied per batch of 3000 quads (the device)"},
        {"b_ring_map_u32_one", 33, "as a, one draw of all quads with uint32 indices"},
        {"b_subdata_u16_3000", 33, "as a, glBufferSubData instead of mapping"},
        {"b_subdata_u32_one", 33, "one draw, uint32 indices, glBufferSubData"},
        {"g_static_u16_3000", 33, "as a, the index pattern uploaded once"},
        {"g_static_u16_16383", 33, "static uint16 indices, batches of 16383 quads"},
        {"g_strip_restart_3000", 33, "as a, a 4-index strip per quad with primitive restart"},
        {"g_persistent_u16_3000", 44, "as a, a persistently mapped store"},
        {"c_v16_ring_map_3000", 33, "16-byte vertices, scale/offset uniform, otherwise as a"},
        {"c_v16_static_u32_one", 33, "16-byte vertices, static uint32 indices, one draw"},
        {"d_instanced", 33, "32-byte record per sprite, divisor 1, 4-vertex strip instanced"},
        {"d_instanced_persistent", 44, "as d, a persistently mapped store and a base instance"},
        {"e_tbo_6", 33, "32-byte records in a texture buffer, 6 vertices per sprite by gl_VertexID"},
        {"e_tbo_4_indexed", 33, "as e, 4 vertices per sprite and a static uint32 index pattern"},
        {"f_points_gs", 33, "32-byte record per point, a geometry shader makes the quad"},
        {"g_point_size", 33, "16-byte record per point, gl_PointSize and gl_PointCoord (squares only)"},
        {"g_point_size_persistent", 44, "as g_point_size, a persistently mapped store"},
        {"g_tiled_fs", 33, "sprites sorted into 8x8 tiles on the CPU, one screen quad blends them in its shader"},
    };
    return forms;
}

std::unique_ptr<IForm> MakeForm(const std::string& name, const SShared& shared, int count)
{
    if (name == "g_tiled_fs") return MakeTiledForm(shared, count);
    // Null here covers a failed build as well as an unknown name; either way the record factory
    // has the last word.
    if (std::unique_ptr<IForm> form = MakeVertexForm(name, shared, count)) return form;
    return MakeRecordForm(name, shared, count);
}

void OrthoMatrix(float out[16])
{
    for (int i = 0; i < 16; ++i) out[i] = 0.0f;
    // Column-major, with the offsets in elements 12 and 13: x from 0 to kWidth becomes -1 to 1,
    // and y from 0 to kHeight becomes 1 to -1.
    out[0] = kScale[0];
    out[5] = kScale[1];
    out[10] = 1.0f;
    out[12] = kOffset[0];
    out[13] = kOffset[1];
    out[15] = 1.0f;
}

} // namespace glpaths
