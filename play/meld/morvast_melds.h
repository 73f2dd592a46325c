/* The meld search as a C interface, for the client and for benchmarks outside it.
 *
 * counts: 34 numbers of real tiles, 0 to 4 each, in the order 条1-9, 万1-9, 筒1-9,
 * 东 南 西 北 中 发 白. wilds: the wild tiles, 0 to 14, each standing for a tile of any kind (any
 * number of copies). A meld is a triplet of one kind or three consecutive ranks of one suit;
 * honours make triplets only.
 *
 * Both answer 1 or 0; input no hand gives (a count above 4, wilds outside 0..14, more than 14 tiles
 * in all, a null pointer) answers 0. Pure functions over read-only tables built with the library:
 * thread-safe, no allocation, no set-up call. */
#ifndef MORVAST_MELDS_H
#define MORVAST_MELDS_H

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the tiles split into one pair and melds. */
int morvast_complete_hand(const unsigned char counts[34], int wilds);

/* 1 when the tiles split into melds alone (no tiles and no wilds included). */
int morvast_all_melds(const unsigned char counts[34], int wilds);

#ifdef __cplusplus
}
#endif

#endif /* MORVAST_MELDS_H */
