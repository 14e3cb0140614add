/*
 * Forward declares three global classes so headers can use pointers to them.
 */
#pragma once

class kqArray;
class Klm_file;
class Kdispatcher;
