-- Reference database db1: the tables the program reads, in Jet SQL as the
-- program's engine takes it (built by tools/buildrefdata into
-- bin/spr/db1.mdb). Rows come from <table>.csv beside this file; a table
-- without such a file is shipped empty until the code that reads it is
-- built.
--
-- Column names and their order are bound by the readers: FeldProp and
-- NIdents are read by column position, DRTEDIN/DRTEANSI by position from the
-- third column on, everything else by name. Text columns compare without
-- regard to case, as Jet does.

-- Field properties: one row per field number, row position = field number
-- (0 to 319). Columns by position: 0 field number (not read), 1 key
-- "section\ident[;unit key]", 2 field name (not read), 3 field kind (not
-- read), 4 own-list source, 5 list reference (1-29 code list, >= 1001 unit
-- list + 1000, else own list), 6 caption text, 7 name text, 8 unit quantity
-- (not read), 9 hint text, 10 help context, 11 flags.
CREATE TABLE FeldProp (
  Nummer INTEGER,
  Schluessel TEXT(80),
  Name TEXT(40),
  Art TEXT(40),
  Liste TEXT(255),
  ListenRef INTEGER,
  Beschriftung INTEGER,
  Namenstext INTEGER,
  Einheit TEXT(20),
  Hinweis INTEGER,
  Hilfe INTEGER,
  Flags INTEGER
);

-- Code lists: one row per list, TextIndex 1, 2, 3 ... without gaps. Comma
-- lists of identifiers and protocol (project-table export) texts; Anzahl is
-- the declared number of entries.
CREATE TABLE NIdents (
  TextIndex INTEGER,
  ListName TEXT(255),
  Identifier MEMO,
  protab MEMO,
  dll MEMO,
  Anzahl INTEGER
);

-- Nominal sizes: DN in mm, its SI text value and the ANSI size text as the
-- data sheet shows it (with the inch mark), and one Yes/No column "t" + T
-- per valve type T (identifiers of code list 16, VTYP) and per valve kind
-- (identifiers of code list BAUFV): the sizes that type or kind offers.
CREATE TABLE NDNTyp (
  DN DOUBLE,
  DNSI DOUBLE,
  DNANSI TEXT(10),
  tPQJE YESNO, tPQJF YESNO, tPQJM YESNO, tPQXA YESNO, tPQXDD YESNO, tWG35B YESNO, tPQXE YESNO,
  tWG31A YESNO, tPQJC YESNO, tMXF88 YESNO, tYQX YESNO, tYQXW YESNO, tWG31E YESNO,
  tdurchgang YESNO, teck YESNO, tdreiwege YESNO, tdruckregler YESNO, tmengenregler YESNO, thlk YESNO,
  tkompakt YESNO, tmikro YESNO, tsegmentkugel YESNO, tklappe YESNO, tdrehkegel YESNO
);

-- Pressure ratings: PN value, its SI list value (0 on class-only rows), the
-- ANSI class (0 on PN-only rows), the same flag columns as NDNTyp.
CREATE TABLE NPNTyp (
  PNVAL DOUBLE,
  PNsi DOUBLE,
  CLASS INTEGER,
  tPQJE YESNO, tPQJF YESNO, tPQJM YESNO, tPQXA YESNO, tPQXDD YESNO, tWG35B YESNO, tPQXE YESNO,
  tWG31A YESNO, tPQJC YESNO, tMXF88 YESNO, tYQX YESNO, tYQXW YESNO, tWG31E YESNO,
  tdurchgang YESNO, teck YESNO, tdreiwege YESNO, tdruckregler YESNO, tmengenregler YESNO, thlk YESNO,
  tkompakt YESNO, tmikro YESNO, tsegmentkugel YESNO, tklappe YESNO, tdrehkegel YESNO
);

-- Flow coefficients: Kvs, the matching Cv, the list text, the series.
CREATE TABLE KVSDIN (KVS DOUBLE, CVS DOUBLE, TEXT TEXT(20), Feld1 TEXT(20));
CREATE TABLE KVSANSI2 (TEXT TEXT(20), KVS DOUBLE, CVS DOUBLE, Feld1 TEXT(20));

-- Actuator kinds (BAUFORM, code list BAUFA) with the valve kind they fit
-- (BAUFV) and the actuator design code; valve kinds with their design code.
CREATE TABLE BAUFA (BAUFORM TEXT(30), BAUFV TEXT(30), DATENBANK TEXT(10));
CREATE TABLE Baufv (BAUFORM TEXT(30), DATENBANK TEXT(10));

-- valve selection: Kvs, travel, seat, plug
-- By valve-type key (VTYP, e.g. "YQ.X PundoraFTC", PQXA): the Kvs each
-- size offers with its rated travel, the seat bore of each Kvs, the plug
-- diameter of each size. Rows in the order of preference: the selection
-- takes the first row a query returns.
CREATE TABLE KVS_HUB (VTYP TEXT(30), KVS DOUBLE, DN DOUBLE, HUB DOUBLE);
CREATE TABLE SB (VTYP TEXT(30), KVS DOUBLE, SB DOUBLE);
CREATE TABLE DN_KD_STELLV (VTYP TEXT(30), DN DOUBLE, KD DOUBLE);

-- Pressure-temperature ratings of body materials: material code, PN, then
-- one rating column per temperature; the row WERKSTOFF = 'TEMPERATUR' holds
-- the temperature of each rating column, rising, and the columns after the
-- last temperature are Null. A Null rating: not admissible. The rows are
-- generated from data/ratings (see its README), in the order PN, then the
-- materials' order of preference.
CREATE TABLE DRTEDIN (WERKSTOFF TEXT(30), PN DOUBLE,
  R01 DOUBLE, R02 DOUBLE, R03 DOUBLE, R04 DOUBLE, R05 DOUBLE, R06 DOUBLE,
  R07 DOUBLE, R08 DOUBLE, R09 DOUBLE, R10 DOUBLE, R11 DOUBLE, R12 DOUBLE,
  R13 DOUBLE, R14 DOUBLE, R15 DOUBLE, R16 DOUBLE, R17 DOUBLE, R18 DOUBLE,
  R19 DOUBLE, R20 DOUBLE, R21 DOUBLE, R22 DOUBLE, R23 DOUBLE, R24 DOUBLE);
CREATE TABLE DRTEANSI (WERKSTOFF TEXT(30), PN DOUBLE,
  R01 DOUBLE, R02 DOUBLE, R03 DOUBLE, R04 DOUBLE, R05 DOUBLE, R06 DOUBLE,
  R07 DOUBLE, R08 DOUBLE, R09 DOUBLE, R10 DOUBLE, R11 DOUBLE, R12 DOUBLE,
  R13 DOUBLE, R14 DOUBLE, R15 DOUBLE, R16 DOUBLE, R17 DOUBLE, R18 DOUBLE,
  R19 DOUBLE, R20 DOUBLE, R21 DOUBLE, R22 DOUBLE, R23 DOUBLE, R24 DOUBLE);

-- Actuator data: diaphragm areas by actuator type and travel (AMEM), travel
-- and seat bore by series and Kvs, plug diameter by series and DN.
CREATE TABLE AMEM (TYP TEXT(20), HUB DOUBLE, MEMBRAN DOUBLE);
CREATE TABLE HUB (TYP TEXT(20), KVS DOUBLE, HUB DOUBLE);
CREATE TABLE SB1 (TYP TEXT(20), KVS DOUBLE, SB DOUBLE);
CREATE TABLE KD (BAUREIHE TEXT(20), DN DOUBLE, KD DOUBLE);

-- Actuator types and their trial order; bench ranges of actuators whose
-- spring extends (PSTELLA) or retracts (PSTELLE) the stem; body materials
-- and their order.
CREATE TABLE ATYP (TYP TEXT(20), FOLGE TEXT(10));
CREATE TABLE PSTELLA (MEMBRANA DOUBLE, HUB DOUBLE, PSTELL0 DOUBLE, PSTELL100 DOUBLE, FOLGE TEXT(10));
CREATE TABLE PSTELLE (MEMBRANA DOUBLE, HUB DOUBLE, PSTELL0 DOUBLE, PSTELL100 DOUBLE, FOLGE TEXT(10));
CREATE TABLE WERKS (WERKS TEXT(10), FOLGE TEXT(10));

-- List tables: a code (DN in mm, Kvs, PN) and the text the list shows.
CREATE TABLE DNDIN1 (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNANSI (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE KVSDIN1 (KVS DOUBLE, TEXT TEXT(20));
CREATE TABLE KVSANSI (KVS DOUBLE, TEXT TEXT(20));
CREATE TABLE PNDIN1 (PN DOUBLE, TEXT TEXT(20));
CREATE TABLE PNANSI (PN DOUBLE, TEXT TEXT(20));

-- Per-series lists of the self-operated and pipe designs.
CREATE TABLE DNRFDIN (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNRFANSI (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNR7DIN (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNR7ANSI (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNRMADIN (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNRMAANS (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNRMIDIN (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE DNRMIANS (DN DOUBLE, TEXT TEXT(20));
CREATE TABLE PNRFDIN (PN DOUBLE, TEXT TEXT(20));
CREATE TABLE PNRFANSI (PN DOUBLE, TEXT TEXT(20));
CREATE TABLE PNRMDIN (PN DOUBLE, TEXT TEXT(20));
CREATE TABLE PNRMANSI (PN DOUBLE, TEXT TEXT(20));
CREATE TABLE KVSFDIN (KVS DOUBLE, TEXT TEXT(20));
CREATE TABLE KVSFANSI (KVS DOUBLE, TEXT TEXT(20));
CREATE TABLE KVSMDIN (KVS DOUBLE, TEXT TEXT(20));
CREATE TABLE KVSMANSI (KVS DOUBLE, TEXT TEXT(20));
CREATE TABLE WSRFDIN (WERKS TEXT(10), FOLGE TEXT(10));
CREATE TABLE WSRFANSI (WERKS TEXT(10), FOLGE TEXT(10));
CREATE TABLE WSRMDIN (WERKS TEXT(10), FOLGE TEXT(10));
CREATE TABLE WSRMANSI (WERKS TEXT(10), FOLGE TEXT(10));

-- rotary actuator diaphragms: the areas (cm2) offered for a rotary actuator
-- type (identifier of code list ATYP), or for TYP "default" while no type is
-- chosen.
CREATE TABLE AMemN (TYP TEXT(20), MEMBRAN DOUBLE);
