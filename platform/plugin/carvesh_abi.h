/* The C boundary between the client and the prop plug-in library (plugin/tools/Carvesh.so).
 *
 * The library exports one function, CARVESH_ENTRY_NAME, which the host calls once after loading it:
 * the host passes the ABI version it speaks and a zeroed table whose `size` holds the table's
 * capacity in bytes; the plug-in fills at most that many bytes, sets `size` to what it filled and
 * `abi_version` to the version it implements. The host refuses the library when the entry fails,
 * when the version differs, when the table is smaller than the host's CarveshApi or when a
 * mandatory entry is null. Optional entries may be null; the host then acts as documented on each.
 *
 * Rules of every call:
 * - Every entry returns a CarveshStatus; CARVESH_OK is success, anything else a failure. No C++
 *   exception ever crosses this boundary.
 * - Texts cross as UTF-8 with an explicit length in bytes and no terminating zero. Frames cross as
 *   exactly CARVESH_FRAME_SIZE bytes.
 * - Buffers the plug-in hands out (CarveshBytes, CarveshLongs) are allocated by the plug-in and
 * freed by the host through `release`, also when the call failed. The host zeroes them before each
 * call.
 * - In/out records hold the host's current values on entry; the plug-in overwrites what it fills.
 *   A handed-out buffer replaces the host's value only when its bit is set in `assigned`.
 *   On a failed call the host keeps every value it had before the call.
 * - Booleans are int32_t: 0 false, anything else true.
 * - All calls come from the host's one thread; none is re-entered. */
#ifndef MORVAST_PLATFORM_PLUGIN_CARVESH_ABI_H
#define MORVAST_PLATFORM_PLUGIN_CARVESH_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CARVESH_ABI_VERSION 1u
#define CARVESH_ENTRY_NAME "morvast_carvesh_entry"
#define CARVESH_EXPORT __attribute__((visibility("default")))

#define CARVESH_FRAME_SIZE 272
#define CARVESH_BOX_COUNT 15
#define CARVESH_SEAT_COUNT 4
#define CARVESH_STYLE_COUNT 5

typedef int32_t CarveshStatus;
enum {
  CARVESH_OK = 0,
  CARVESH_ERROR_FAILED = 1,   /* the member failed for a reason of its own */
  CARVESH_ERROR_ARGUMENT = 2, /* an argument the member cannot take */
  CARVESH_ERROR_VERSION = 3,  /* the entry does not speak the host's version */
  CARVESH_ERROR_OUT_OF_MEMORY = 4,
  CARVESH_ERROR_INTERNAL = 5 /* an error inside the plug-in that it caught at its boundary */
};

/* A text passed in: `size` bytes of UTF-8 at `utf8` (null only when size is 0). */
typedef struct CarveshText {
  const char* utf8;
  uint32_t size;
} CarveshText;

/* Bytes handed out by the plug-in (a UTF-8 text, or an encoded picture: PNG, GIF, BMP or JPEG). */
typedef struct CarveshBytes {
  uint8_t* data;
  uint32_t size;
} CarveshBytes;

/* 32-bit integers handed out by the plug-in. */
typedef struct CarveshLongs {
  int32_t* data;
  uint32_t count;
} CarveshLongs;

typedef struct CarveshInstance CarveshInstance; /* opaque, owned by the plug-in */

typedef struct CarveshInitArgs {
  CarveshText account;
  CarveshText credential; /* the lobby's credential: the plug-in must not log or store it */
  CarveshText mode;       /* "DLL" */
  uint64_t window;        /* native id of the table window */
  CarveshText name;       /* "newvnp" */
  int16_t scale;          /* 1 full size, 2 scaled */
  int16_t init_arg;
} CarveshInitArgs;

typedef struct CarveshUserInfo {
  CarveshText nickname;
  CarveshText account;
  uint8_t seat_code;
  int16_t position;
  int32_t credit_not_zero;
  uint8_t sex;
  CarveshText area;
  CarveshText avatar;
} CarveshUserInfo;

/* The treasure-box geometry (in/out). */
enum { CARVESH_BOX_CLOSED_PICTURE = 1u << 0, CARVESH_BOX_OPEN_PICTURE = 1u << 1 };
typedef struct CarveshBoxInfo {
  int32_t box_places[CARVESH_BOX_COUNT][2]; /* (i, 0) left, (i, 1) top */
  int32_t center[2];
  int32_t seat_targets[CARVESH_SEAT_COUNT][2];
  int32_t label_anchor[2];
  int16_t coin_pace[2]; /* (0) interval in ms, (1) steps */
  int32_t closed_size[2];
  int32_t open_size[2];
  uint32_t assigned; /* CARVESH_BOX_* bits */
  CarveshBytes closed_picture;
  CarveshBytes open_picture;
} CarveshBoxInfo;

/* One queued message (in/out). */
enum { CARVESH_SEND_PICTURE = 1u << 0, CARVESH_SEND_TEXT = 1u << 1, CARVESH_SEND_LAYOUT = 1u << 2 };
typedef struct CarveshSendBuff {
  uint8_t frame[CARVESH_FRAME_SIZE];
  int16_t kind;
  int32_t style[CARVESH_STYLE_COUNT];
  uint32_t assigned; /* CARVESH_SEND_* bits */
  CarveshBytes picture;
  CarveshBytes text;
  CarveshLongs layout; /* any number of elements, 0 erases the layout */
} CarveshSendBuff;

/* The plug-in's results of a hand (in/out). Bit s of `assigned` marks texts[s]; bit
 * CARVESH_SCORE_BOX_BIT(row, seat) marks boxes[row][seat]. */
#define CARVESH_SCORE_BOX_BIT(row, seat) \
  (1u << (CARVESH_SEAT_COUNT + (row)*CARVESH_SEAT_COUNT + (seat)))
typedef struct CarveshScoreInfo {
  double coins[CARVESH_SEAT_COUNT];
  uint32_t assigned;
  CarveshBytes texts[CARVESH_SEAT_COUNT];
  CarveshBytes boxes[2][CARVESH_SEAT_COUNT]; /* row 0 names, row 1 box texts */
} CarveshScoreInfo;

typedef struct CarveshApi {
  uint32_t size; /* bytes of this table: the host's capacity on entry, what was filled on return */
  uint32_t abi_version; /* the version the plug-in implements */

  /* Mandatory. */
  CarveshStatus (*create)(CarveshInstance** out);
  void (*destroy)(CarveshInstance* self);
  void (*release)(void* data); /* frees a buffer the plug-in handed out; null is allowed */
  CarveshStatus (*initdll)(CarveshInstance* self, const CarveshInitArgs* args, int32_t* started);
  CarveshStatus (*check_send_buff)(CarveshInstance* self, int16_t* waiting);
  CarveshStatus (*get_send_buff)(CarveshInstance* self, CarveshSendBuff* message);
  CarveshStatus (*set_userinfo)(CarveshInstance* self, const CarveshUserInfo* user,
                                int32_t* accepted);
  CarveshStatus (*get_score_info)(CarveshInstance* self, CarveshScoreInfo* score, int16_t* ready);
  CarveshStatus (*init_exit)(CarveshInstance* self, int16_t flag);

  /* Optional. Null get_bao_info answers "no boxes" and leaves the geometry; every other null entry
   * does nothing. */
  CarveshStatus (*get_bao_info)(CarveshInstance* self, CarveshBoxInfo* boxes, int32_t* boxes_on);
  CarveshStatus (*rec_msg)(CarveshInstance* self, const uint8_t frame[CARVESH_FRAME_SIZE]);
  CarveshStatus (*clear_user)(CarveshInstance* self, int16_t position);
  CarveshStatus (*ainit)(CarveshInstance* self, CarveshText file);
  CarveshStatus (*rec_state)(CarveshInstance* self, int16_t kind, int32_t state,
                             int32_t has_position, int16_t position);
  CarveshStatus (*set_key_down)(CarveshInstance* self, int16_t key);
  CarveshStatus (*set_bank_state)(CarveshInstance* self, int16_t state);
  CarveshStatus (*fix_buff_pos)(CarveshInstance* self);
  CarveshStatus (*updata_my_prop)(CarveshInstance* self, int32_t value);
  CarveshStatus (*init_show_next)(CarveshInstance* self, int32_t value);
  CarveshStatus (*init_show_end)(CarveshInstance* self);
  CarveshStatus (*show_gif)(CarveshInstance* self, int16_t which, int32_t value);
} CarveshApi;

typedef CarveshStatus (*CarveshEntry)(uint32_t host_version, CarveshApi* table);

/* The one function the library exports. */
CARVESH_EXPORT CarveshStatus morvast_carvesh_entry(uint32_t host_version, CarveshApi* table);

#ifdef __cplusplus
}
#endif

#endif /* MORVAST_PLATFORM_PLUGIN_CARVESH_ABI_H */
