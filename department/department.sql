-- BLOTBOOK's department database, schema version 2: every officer's cases in one table,
-- each officer reading his own rows, a supervisor reading all, every change kept. Officers
-- and supervisors hold no right to write any table: an officer claims a year and writes
-- his cases only through the functions below, which run as the tables' owner and check
-- who calls them. The administrator applies it as the role that is to own the tables
-- (psql -f department.sql); an officer's login role is made IN ROLE blotbook_officer, a
-- supervisor's IN ROLE blotbook_supervisor, neither a superuser nor the tables' owner.
--
-- Applying it again changes only what is not as below, and takes a lock only for that;
-- applied to a version-1 database it upgrades it in place, rows and history kept. It runs
-- as one statement: when a lock is not to be had within a few seconds it says so and
-- changes nothing, so it never holds an officer up for longer.

-- "Already exists, skipping" is no news to the administrator.
SET client_min_messages = warning;
SET lock_timeout = '3s';

-- Grants exactly `wanted` on the object to the grantee (a role or PUBLIC), and only when
-- what it holds differs.
CREATE OR REPLACE FUNCTION pg_temp.blotbook_grant(kind text, object text, grantee text,
                                                   wanted text[])
RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  acl aclitem[];
  grantee_oid oid := CASE WHEN grantee = 'PUBLIC' THEN 0
                          ELSE (SELECT oid FROM pg_roles WHERE rolname = grantee) END;
  grantee_name text := CASE WHEN grantee = 'PUBLIC' THEN 'PUBLIC' ELSE quote_ident(grantee) END;
  held text[];
BEGIN
  IF kind = 'TABLE' THEN
    SELECT coalesce(relacl, acldefault('r', relowner)) INTO acl FROM pg_class
      WHERE oid = object::regclass;
  ELSIF kind = 'FUNCTION' THEN
    SELECT coalesce(proacl, acldefault('f', proowner)) INTO acl FROM pg_proc
      WHERE oid = object::regprocedure;
  ELSE
    SELECT coalesce(nspacl, acldefault('n', nspowner)) INTO acl FROM pg_namespace
      WHERE nspname = object;
  END IF;
  SELECT coalesce(array_agg(DISTINCT privilege_type ORDER BY privilege_type), '{}') INTO held
    FROM aclexplode(acl) AS item WHERE item.grantee = grantee_oid;
  IF held = (SELECT coalesce(array_agg(w ORDER BY w), '{}') FROM unnest(wanted) AS w) THEN
    RETURN;
  END IF;
  EXECUTE format('REVOKE ALL ON %s %s FROM %s', kind, object, grantee_name);
  IF cardinality(wanted) > 0 THEN
    EXECUTE format('GRANT %s ON %s %s TO %s', array_to_string(wanted, ', '), kind, object,
                   grantee_name);
  END IF;
END $$;

-- Defines the function blotbook.<signature> (argument types only) in PL/pgSQL, running as
-- its owner on the system catalogs' names alone, unless it is so already.
CREATE OR REPLACE FUNCTION pg_temp.blotbook_function(signature text, result text,
                                                      volatility "char", body text)
RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT FROM pg_proc WHERE oid = to_regprocedure('blotbook.' || signature)
             AND prosrc = body AND prosecdef AND provolatile = volatility
             AND proconfig = ARRAY['search_path=pg_catalog, pg_temp']
             AND pg_get_function_result(oid) = result) THEN
    RETURN;
  END IF;
  EXECUTE format('CREATE OR REPLACE FUNCTION blotbook.%s RETURNS %s LANGUAGE plpgsql %s '
                 'SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS %L',
                 signature, result, CASE volatility WHEN 's' THEN 'STABLE' ELSE 'VOLATILE' END,
                 body);
END $$;

DO $apply$
DECLARE
  group_role name;
  version_1 name;
  upgraded boolean := false;
  context text;
BEGIN
  -- The group roles are the server's: another database's department.sql may be making them
  -- at this moment, and the loser of that race fails with either error, the role made.
  FOREACH group_role IN ARRAY ARRAY['blotbook_officer', 'blotbook_supervisor'] LOOP
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = group_role) THEN
      BEGIN
        EXECUTE format('CREATE ROLE %I NOLOGIN', group_role);
      EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL;
      END;
    END IF;
  END LOOP;

  -- Every name lives in the schema blotbook, where no one but its owner creates anything,
  -- so no one's schema or function can stand in for one.
  IF pg_catalog.to_regnamespace('blotbook') IS NULL THEN
    CREATE SCHEMA blotbook;
  ELSIF NOT EXISTS (SELECT FROM pg_catalog.pg_namespace WHERE nspname = 'blotbook'
                    AND nspowner = (SELECT oid FROM pg_catalog.pg_roles
                                    WHERE rolname = current_user)) THEN
    RAISE EXCEPTION 'department.sql changed nothing: the schema blotbook is not %''s', current_user
      USING HINT = 'apply it as the role that owns the department''s tables';
  END IF;

  -- Version 1 kept its tables where the administrator's search path put them: they move
  -- into the schema with their rows, history and indexes; what version 2 does otherwise
  -- (the trigger, the policies, the officers' rights) is made anew below.
  SELECT n.nspname INTO version_1 FROM pg_catalog.pg_class c
    JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
    WHERE c.oid = pg_catalog.to_regclass('blotbook_schema') AND n.nspname <> 'blotbook';
  IF version_1 IS NOT NULL AND pg_catalog.to_regclass('blotbook.cases') IS NULL THEN
    EXECUTE format('DROP TRIGGER cases_history ON %I.cases', version_1);
    EXECUTE format('DROP FUNCTION %I.keep_case_history()', version_1);
    EXECUTE format('ALTER TABLE %I.cases SET SCHEMA blotbook', version_1);
    EXECUTE format('ALTER TABLE %I.case_history SET SCHEMA blotbook', version_1);
    EXECUTE format('DROP TABLE %I.blotbook_schema', version_1);
    ALTER TABLE blotbook.cases ALTER COLUMN officer DROP DEFAULT;
    upgraded := true;
  END IF;

  -- The schema's version, which the programs check before they read a year.
  IF pg_catalog.to_regclass('blotbook.schema_version') IS NULL THEN
    CREATE TABLE blotbook.schema_version (version integer NOT NULL);
  END IF;
  IF NOT EXISTS (SELECT FROM blotbook.schema_version) THEN
    INSERT INTO blotbook.schema_version (version) VALUES (2);
  ELSIF EXISTS (SELECT FROM blotbook.schema_version WHERE version <> 2) THEN
    UPDATE blotbook.schema_version SET version = 2;
  END IF;

  -- blotexport's columns after the officer's login role; record_number keeps the record's
  -- own number (its two trailing bytes, when not blanks, in the multiples of 65536 above it).
  IF pg_catalog.to_regclass('blotbook.cases') IS NULL THEN
    CREATE TABLE blotbook.cases (
      officer text NOT NULL,
      year integer NOT NULL,
      entry integer NOT NULL,
      status text NOT NULL,
      case_number text NOT NULL,
      name text NOT NULL,
      date_of_birth text NOT NULL,
      sex text NOT NULL,
      race text NOT NULL,
      street text NOT NULL,
      city text NOT NULL,
      state text NOT NULL,
      zip text NOT NULL,
      offense text NOT NULL,
      arrest_date text NOT NULL,
      remarks_1 text NOT NULL,
      remarks_2 text NOT NULL,
      adjudication text NOT NULL,
      date_of_birth_iso date,
      arrest_date_iso date,
      record_number bigint NOT NULL,
      PRIMARY KEY (officer, year, entry)
    );
  END IF;
  -- CREATE INDEX IF NOT EXISTS locks the table before it looks.
  IF pg_catalog.to_regclass('blotbook.cases_name') IS NULL THEN
    CREATE INDEX cases_name ON blotbook.cases (name);
  END IF;
  IF pg_catalog.to_regclass('blotbook.cases_case_number') IS NULL THEN
    CREATE INDEX cases_case_number ON blotbook.cases (case_number);
  END IF;
  IF pg_catalog.to_regclass('blotbook.cases_arrest_date') IS NULL THEN
    CREATE INDEX cases_arrest_date ON blotbook.cases (arrest_date_iso);
  END IF;

  -- Each row as it was before an update, who changed it and when.
  IF pg_catalog.to_regclass('blotbook.case_history') IS NULL THEN
    CREATE TABLE blotbook.case_history (
      LIKE blotbook.cases,
      changed_by text NOT NULL,
      changed_at timestamptz NOT NULL
    );
  END IF;
  IF pg_catalog.to_regclass('blotbook.case_history_case') IS NULL THEN
    CREATE INDEX case_history_case ON blotbook.case_history (officer, year, entry);
  END IF;

  -- The role each officer's name stands for: rows are kept under the name, and reach only
  -- the role that first wrote under it (role_oid 0: a role gone by the upgrade). A login
  -- made again under a dropped officer's name is another role, and reaches none of them.
  IF pg_catalog.to_regclass('blotbook.officers') IS NULL THEN
    CREATE TABLE blotbook.officers (name text PRIMARY KEY, role_oid oid NOT NULL);
  END IF;
  -- Version 1's names stand for the roles of those names now, or for none.
  IF upgraded THEN
    INSERT INTO blotbook.officers (name, role_oid)
      SELECT kept.officer, coalesce(r.oid, 0)
      FROM (SELECT officer FROM blotbook.cases UNION
            SELECT officer FROM blotbook.case_history) AS kept
      LEFT JOIN pg_catalog.pg_roles AS r ON r.rolname = kept.officer
      ON CONFLICT (name) DO NOTHING;
  END IF;

  -- The one program of each officer that may write a year: its backend, and an advisory
  -- lock of a key no one knows beforehand, which only that backend holds and which the
  -- server frees when the backend ends.
  IF pg_catalog.to_regclass('blotbook.year_claims') IS NULL THEN
    CREATE TABLE blotbook.year_claims (
      officer text NOT NULL,
      year integer NOT NULL,
      pid integer NOT NULL,
      lock_class integer NOT NULL,
      lock_object integer NOT NULL,
      claimed_at timestamptz NOT NULL,
      PRIMARY KEY (officer, year)
    );
  END IF;

  -- The calling login as an officer, or an error: no group role after SET ROLE, no
  -- superuser, and a name that stands for this very role (first use makes it so).
  PERFORM pg_temp.blotbook_function('checked_officer()', 'text', 'v', $body$
DECLARE
  login record;
  kept oid;
BEGIN
  IF current_setting('role') <> 'none' THEN
    RAISE EXCEPTION 'cases are written as the login role itself, not after SET ROLE'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT oid, rolcanlogin, rolsuper INTO login FROM pg_catalog.pg_roles
    WHERE rolname = session_user;
  IF NOT coalesce(login.rolcanlogin AND NOT login.rolsuper, false)
     OR NOT pg_catalog.pg_has_role(session_user, 'blotbook_officer', 'MEMBER') THEN
    RAISE EXCEPTION 'the role % is no officer''s login role (IN ROLE blotbook_officer)',
      session_user USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT role_oid INTO kept FROM blotbook.officers WHERE name = session_user;
  IF NOT FOUND THEN
    INSERT INTO blotbook.officers (name, role_oid) VALUES (session_user, login.oid)
      ON CONFLICT (name) DO NOTHING;
    SELECT role_oid INTO kept FROM blotbook.officers WHERE name = session_user;
  END IF;
  IF kept <> login.oid THEN
    RAISE EXCEPTION 'the name % is an earlier officer''s: his cases are not this login''s',
      session_user USING ERRCODE = 'insufficient_privilege',
      HINT = 'give the new officer a name of his own';
  END IF;
  RETURN session_user;
END $body$);

  -- Whether the calling login's name stands for this very role, for the read policies.
  PERFORM pg_temp.blotbook_function('name_is_callers()', 'boolean', 's', $body$
BEGIN
  RETURN EXISTS (SELECT FROM blotbook.officers AS o JOIN pg_catalog.pg_roles AS r
                 ON r.oid = o.role_oid WHERE o.name = session_user AND r.rolname = session_user);
END $body$);

  -- Claims the year $1 for the calling program; false when another program of the same
  -- officer holds it. $2, when not null, is this program's own connection lost before,
  -- whose claim it takes over.
  PERFORM pg_temp.blotbook_function('claim_year(integer, integer)', 'boolean', 'v', $body$
DECLARE
  caller text := blotbook.checked_officer();
  held blotbook.year_claims%ROWTYPE;
  key_class integer;
  key_object integer;
BEGIN
  IF $1 IS NULL OR $1 NOT BETWEEN 1 AND 9999 THEN
    RAISE EXCEPTION 'no year %', $1 USING ERRCODE = 'invalid_parameter_value';
  END IF;
  LOOP
    SELECT * INTO held FROM blotbook.year_claims AS c
      WHERE c.officer = caller AND c.year = $1 FOR UPDATE;
    IF FOUND AND held.pid = pg_catalog.pg_backend_pid() THEN
      RETURN true;
    END IF;
    IF FOUND AND held.pid IS DISTINCT FROM $2
       AND EXISTS (SELECT FROM pg_catalog.pg_locks AS l
                   WHERE l.locktype = 'advisory' AND l.granted AND l.pid = held.pid
                   AND l.classid = held.lock_class::oid AND l.objid = held.lock_object::oid
                   AND l.objsubid = 2)
       AND EXISTS (SELECT FROM pg_catalog.pg_stat_activity AS a JOIN pg_catalog.pg_roles AS r
                   ON r.oid = a.usesysid WHERE a.pid = held.pid AND r.rolname = caller) THEN
      IF key_class IS NOT NULL THEN
        PERFORM pg_catalog.pg_advisory_unlock(key_class, key_object);
      END IF;
      RETURN false;
    END IF;
    WHILE key_class IS NULL LOOP
      key_class := floor(random() * 2147483647);
      key_object := floor(random() * 2147483647);
      IF NOT pg_catalog.pg_try_advisory_lock(key_class, key_object) THEN
        key_class := NULL;
      END IF;
    END LOOP;
    IF held.officer IS NOT NULL THEN
      UPDATE blotbook.year_claims AS c SET pid = pg_catalog.pg_backend_pid(),
        lock_class = key_class, lock_object = key_object, claimed_at = clock_timestamp()
        WHERE c.officer = caller AND c.year = $1;
      RETURN true;
    END IF;
    INSERT INTO blotbook.year_claims (officer, year, pid, lock_class, lock_object, claimed_at)
      VALUES (caller, $1, pg_catalog.pg_backend_pid(), key_class, key_object, clock_timestamp())
      ON CONFLICT (officer, year) DO NOTHING;
    IF FOUND THEN
      RETURN true;
    END IF;
    -- Another program claimed it first: look at its claim.
  END LOOP;
END $body$);

  -- Gives up the calling program's claim of the year $1; false when it held none.
  PERFORM pg_temp.blotbook_function('release_year(integer)', 'boolean', 'v', $body$
DECLARE
  caller text := blotbook.checked_officer();
  released blotbook.year_claims%ROWTYPE;
BEGIN
  DELETE FROM blotbook.year_claims AS c
    WHERE c.officer = caller AND c.year = $1 AND c.pid = pg_catalog.pg_backend_pid()
    RETURNING * INTO released;
  IF released.officer IS NULL THEN
    RETURN false;
  END IF;
  PERFORM pg_catalog.pg_advisory_unlock(released.lock_class, released.lock_object);
  RETURN true;
END $body$);

  -- Writes a year of the calling officer's cases at once: year $1, then the entries and
  -- each of write_case's columns as arrays, one element a case. The entries are a run with
  -- no gap or repeat that starts at most one past the year's last; each case is written as
  -- write_case writes it, rows holding these values left as they are, nothing deleted. The
  -- number of rows it changed.
  PERFORM pg_temp.blotbook_function(
    'write_year(integer, integer[], text[], bigint[], text[], text[], text[], text[], text[], '
    'text[], text[], text[], text[], text[], text[], text[], text[], text[], date[], date[])',
    'integer', 'v', $body$
DECLARE
  caller text := blotbook.checked_officer();
  last integer;
  run record;
  written integer;
BEGIN
  IF NOT EXISTS (SELECT FROM blotbook.year_claims AS c WHERE c.officer = caller
                 AND c.year = $1 AND c.pid = pg_catalog.pg_backend_pid()) THEN
    RAISE EXCEPTION 'the year % is not claimed by this program (blotbook.claim_year)', $1
      USING ERRCODE = 'object_not_in_prerequisite_state';
  END IF;
  IF EXISTS (SELECT FROM pg_catalog.unnest(ARRAY[pg_catalog.cardinality($3),
               pg_catalog.cardinality($4), pg_catalog.cardinality($5), pg_catalog.cardinality($6),
               pg_catalog.cardinality($7), pg_catalog.cardinality($8), pg_catalog.cardinality($9),
               pg_catalog.cardinality($10), pg_catalog.cardinality($11),
               pg_catalog.cardinality($12), pg_catalog.cardinality($13),
               pg_catalog.cardinality($14), pg_catalog.cardinality($15),
               pg_catalog.cardinality($16), pg_catalog.cardinality($17),
               pg_catalog.cardinality($18), pg_catalog.cardinality($19),
               pg_catalog.cardinality($20)]) AS size
             WHERE size IS DISTINCT FROM pg_catalog.cardinality($2)) THEN
    RAISE EXCEPTION 'the year''s columns are not all of % cases', pg_catalog.cardinality($2)
      USING ERRCODE = 'invalid_parameter_value';
  END IF;
  IF coalesce(pg_catalog.cardinality($2), 0) = 0 THEN
    RETURN 0;
  END IF;
  SELECT max(c.entry) INTO last FROM blotbook.cases AS c WHERE c.officer = caller AND c.year = $1;
  SELECT min(e) AS first, max(e) AS final, count(DISTINCT e) AS entries, count(*) AS cases
    INTO run FROM pg_catalog.unnest($2) AS e;
  IF run.entries <> run.cases OR run.final - run.first + 1 <> run.cases OR run.first < 1
     OR run.first > coalesce(last, 0) + 1 THEN
    RAISE EXCEPTION 'the entries % to % of % cases are no run from at most one past the year %''s % entries',
      run.first, run.final, run.cases, $1, coalesce(last, 0)
      USING ERRCODE = 'invalid_parameter_value';
  END IF;
  INSERT INTO blotbook.cases AS c (officer, year, entry, status, record_number, case_number,
      name, date_of_birth, race, sex, street, city, state, zip, offense, arrest_date,
      remarks_1, remarks_2, adjudication, date_of_birth_iso, arrest_date_iso)
    -- unnest of many arrays is FROM's own form, which takes no schema's name.
    SELECT caller, $1, given.*
    FROM unnest($2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18,
                $19, $20) AS given
    ON CONFLICT (officer, year, entry) DO UPDATE SET status = EXCLUDED.status,
      record_number = EXCLUDED.record_number, case_number = EXCLUDED.case_number,
      name = EXCLUDED.name, date_of_birth = EXCLUDED.date_of_birth, race = EXCLUDED.race,
      sex = EXCLUDED.sex, street = EXCLUDED.street, city = EXCLUDED.city,
      state = EXCLUDED.state, zip = EXCLUDED.zip, offense = EXCLUDED.offense,
      arrest_date = EXCLUDED.arrest_date, remarks_1 = EXCLUDED.remarks_1,
      remarks_2 = EXCLUDED.remarks_2, adjudication = EXCLUDED.adjudication,
      date_of_birth_iso = EXCLUDED.date_of_birth_iso, arrest_date_iso = EXCLUDED.arrest_date_iso
    WHERE (c.status, c.record_number, c.case_number, c.name, c.date_of_birth, c.race, c.sex,
           c.street, c.city, c.state, c.zip, c.offense, c.arrest_date, c.remarks_1,
           c.remarks_2, c.adjudication, c.date_of_birth_iso, c.arrest_date_iso)
      IS DISTINCT FROM
          (EXCLUDED.status, EXCLUDED.record_number, EXCLUDED.case_number, EXCLUDED.name,
           EXCLUDED.date_of_birth, EXCLUDED.race, EXCLUDED.sex, EXCLUDED.street, EXCLUDED.city,
           EXCLUDED.state, EXCLUDED.zip, EXCLUDED.offense, EXCLUDED.arrest_date,
           EXCLUDED.remarks_1, EXCLUDED.remarks_2, EXCLUDED.adjudication,
           EXCLUDED.date_of_birth_iso, EXCLUDED.arrest_date_iso);
  GET DIAGNOSTICS written = ROW_COUNT;
  RETURN written;
END $body$);

  -- Writes the calling officer's case: year $1, entry $2 (one past the year's last at
  -- most), then the fields in record order and the two ISO dates, as write_year writes a
  -- year of one case. A row that holds these values already is left as it is, so a write
  -- sent again changes nothing; true when it changed something.
  PERFORM pg_temp.blotbook_function(
    'write_case(integer, integer, text, bigint, text, text, text, text, text, text, text, '
    'text, text, text, text, text, text, text, date, date)', 'boolean', 'v', $body$
BEGIN
  RETURN blotbook.write_year($1, ARRAY[$2], ARRAY[$3], ARRAY[$4], ARRAY[$5], ARRAY[$6],
    ARRAY[$7], ARRAY[$8], ARRAY[$9], ARRAY[$10], ARRAY[$11], ARRAY[$12], ARRAY[$13], ARRAY[$14],
    ARRAY[$15], ARRAY[$16], ARRAY[$17], ARRAY[$18], ARRAY[$19], ARRAY[$20]) > 0;
END $body$);

  -- After a restore into another cluster (roles made again by pg_dumpall --roles-only get
  -- new oids): binds every kept name to the role that bears it now. The owner's alone, run
  -- before any login is made again under a dropped officer's name.
  PERFORM pg_temp.blotbook_function('officers_restored()', 'integer', 'v', $body$
DECLARE
  bound integer;
BEGIN
  UPDATE blotbook.officers AS o SET role_oid = r.oid FROM pg_catalog.pg_roles AS r
    WHERE r.rolname = o.name AND o.role_oid <> r.oid;
  GET DIAGNOSTICS bound = ROW_COUNT;
  RETURN bound;
END $body$);

  -- The row as it was before each update, who changed it and at the change's own time.
  PERFORM pg_temp.blotbook_function('keep_case_history()', 'trigger', 'v', $body$
BEGIN
  INSERT INTO blotbook.case_history SELECT (OLD).*, session_user, clock_timestamp();
  RETURN NULL;
END $body$);
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_trigger WHERE tgname = 'cases_history'
                 AND tgrelid = 'blotbook.cases'::regclass
                 AND tgfoid = 'blotbook.keep_case_history()'::regprocedure) THEN
    CREATE TRIGGER cases_history AFTER UPDATE ON blotbook.cases
      FOR EACH ROW EXECUTE FUNCTION blotbook.keep_case_history();
  END IF;

  -- The change mark of each officer's year: bumped once by every transaction that writes
  -- the year, each row written noting the mark it was written at, so that a program that
  -- keeps the year reads again only what changed since its mark. The mark's row, locked by
  -- the first write, orders the marks as the writes commit.
  IF pg_catalog.to_regclass('blotbook.year_marks') IS NULL THEN
    CREATE TABLE blotbook.year_marks (
      officer text NOT NULL,
      year integer NOT NULL,
      mark bigint NOT NULL,
      xact xid8 NOT NULL,
      PRIMARY KEY (officer, year)
    );
  END IF;
  IF pg_catalog.to_regclass('blotbook.case_changes') IS NULL THEN
    CREATE TABLE blotbook.case_changes (
      officer text NOT NULL,
      year integer NOT NULL,
      entry integer NOT NULL,
      change bigint NOT NULL,
      PRIMARY KEY (officer, year, entry)
    );
  END IF;
  IF pg_catalog.to_regclass('blotbook.case_changes_since') IS NULL THEN
    CREATE INDEX case_changes_since ON blotbook.case_changes (officer, year, change);
  END IF;

  -- Once for each statement that writes cases, over the rows it wrote (the transition
  -- table `written`): a year's mark is bumped by the first statement of a transaction
  -- that writes it, and each row notes the mark it was written at. Set-wise, so that a
  -- year loaded in one statement costs one step, not one a row.
  PERFORM pg_temp.blotbook_function('note_case_change()', 'trigger', 'v', $body$
BEGIN
  WITH years AS (SELECT DISTINCT w.officer, w.year FROM written AS w),
  bumped AS (
    INSERT INTO blotbook.year_marks AS m (officer, year, mark, xact)
      SELECT y.officer, y.year, 1, pg_catalog.pg_current_xact_id() FROM years AS y
      ON CONFLICT (officer, year) DO UPDATE SET mark = m.mark + 1, xact = EXCLUDED.xact
        WHERE m.xact <> EXCLUDED.xact
      RETURNING m.officer, m.year, m.mark)
  INSERT INTO blotbook.case_changes AS k (officer, year, entry, change)
    SELECT w.officer, w.year, w.entry,
           coalesce(b.mark, (SELECT m.mark FROM blotbook.year_marks AS m
                             WHERE m.officer = w.officer AND m.year = w.year))
    FROM written AS w LEFT JOIN bumped AS b ON b.officer = w.officer AND b.year = w.year
    ON CONFLICT (officer, year, entry) DO UPDATE SET change = EXCLUDED.change;
  RETURN NULL;
END $body$);
  -- An earlier form of the schema noted the change row by row.
  IF EXISTS (SELECT FROM pg_catalog.pg_trigger WHERE tgname = 'cases_changes'
             AND tgrelid = 'blotbook.cases'::regclass) THEN
    DROP TRIGGER cases_changes ON blotbook.cases;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_trigger WHERE tgname = 'cases_inserted'
                 AND tgrelid = 'blotbook.cases'::regclass
                 AND tgfoid = 'blotbook.note_case_change()'::regprocedure) THEN
    CREATE TRIGGER cases_inserted AFTER INSERT ON blotbook.cases
      REFERENCING NEW TABLE AS written
      FOR EACH STATEMENT EXECUTE FUNCTION blotbook.note_case_change();
  END IF;
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_trigger WHERE tgname = 'cases_updated'
                 AND tgrelid = 'blotbook.cases'::regclass
                 AND tgfoid = 'blotbook.note_case_change()'::regprocedure) THEN
    CREATE TRIGGER cases_updated AFTER UPDATE ON blotbook.cases
      REFERENCING NEW TABLE AS written
      FOR EACH STATEMENT EXECUTE FUNCTION blotbook.note_case_change();
  END IF;

  -- The calling officer's change mark of the year $1; 0 before its first write.
  PERFORM pg_temp.blotbook_function('year_mark(integer)', 'bigint', 'v', $body$
BEGIN
  RETURN coalesce((SELECT m.mark FROM blotbook.year_marks AS m
                   WHERE m.officer = blotbook.checked_officer() AND m.year = $1), 0);
END $body$);

  -- Opens the year $1 in one call: claims it as claim_year($1, $2) does, after waiting a
  -- moment for a program of the officer that holds it to let go (its release may be on
  -- the way), and gives the year's mark and its last entry.
  PERFORM pg_temp.blotbook_function('open_year(integer, integer)',
    'TABLE(claimed boolean, backend integer, year_mark bigint, entries integer)', 'v', $body$
DECLARE
  caller text := blotbook.checked_officer();
BEGIN
  FOR attempt IN 1..25 LOOP
    EXIT WHEN NOT EXISTS (
      SELECT FROM blotbook.year_claims AS c JOIN pg_catalog.pg_locks AS l
        ON l.locktype = 'advisory' AND l.granted AND l.pid = c.pid
        AND l.classid = c.lock_class::oid AND l.objid = c.lock_object::oid AND l.objsubid = 2
      WHERE c.officer = caller AND c.year = $1 AND c.pid <> pg_catalog.pg_backend_pid()
        AND c.pid IS DISTINCT FROM $2);
    PERFORM pg_catalog.pg_sleep(0.02);
  END LOOP;
  claimed := blotbook.claim_year($1, $2);
  backend := pg_catalog.pg_backend_pid();
  year_mark := blotbook.year_mark($1);
  entries := coalesce((SELECT max(c.entry) FROM blotbook.cases AS c
                       WHERE c.officer = caller AND c.year = $1), 0);
  RETURN NEXT;
END $body$);

  -- The calling officer's rows of the year $1 changed after the mark $2 and not after $3;
  -- every row of the year when $2 is negative.
  PERFORM pg_temp.blotbook_function('cases_changed_since(integer, bigint, bigint)',
                                    'SETOF blotbook.cases', 'v', $body$
DECLARE
  caller text := blotbook.checked_officer();
BEGIN
  IF $2 < 0 THEN
    RETURN QUERY SELECT c.* FROM blotbook.cases AS c WHERE c.officer = caller AND c.year = $1;
  ELSE
    RETURN QUERY SELECT c.* FROM blotbook.case_changes AS k JOIN blotbook.cases AS c
      ON c.officer = k.officer AND c.year = k.year AND c.entry = k.entry
      WHERE k.officer = caller AND k.year = $1 AND k.change > $2 AND k.change <= $3;
  END IF;
END $body$);

  -- Reading: an officer his own rows, a supervisor all. Version 1's officer policies, which
  -- let officers write, go.
  IF EXISTS (SELECT FROM pg_catalog.pg_class WHERE oid = 'blotbook.cases'::regclass
             AND NOT relrowsecurity) THEN
    ALTER TABLE blotbook.cases ENABLE ROW LEVEL SECURITY;
  END IF;
  IF EXISTS (SELECT FROM pg_catalog.pg_class WHERE oid = 'blotbook.case_history'::regclass
             AND NOT relrowsecurity) THEN
    ALTER TABLE blotbook.case_history ENABLE ROW LEVEL SECURITY;
  END IF;
  IF EXISTS (SELECT FROM pg_catalog.pg_policy WHERE polname = 'officer_own_cases'
             AND polrelid = 'blotbook.cases'::regclass) THEN
    DROP POLICY officer_own_cases ON blotbook.cases;
  END IF;
  IF EXISTS (SELECT FROM pg_catalog.pg_policy WHERE polname = 'officer_own_history'
             AND polrelid = 'blotbook.case_history'::regclass) THEN
    DROP POLICY officer_own_history ON blotbook.case_history;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_policy WHERE polname = 'officer_reads_own_cases'
                 AND polrelid = 'blotbook.cases'::regclass) THEN
    CREATE POLICY officer_reads_own_cases ON blotbook.cases FOR SELECT TO blotbook_officer
      USING (officer = session_user AND (SELECT blotbook.name_is_callers()));
  END IF;
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_policy WHERE polname = 'supervisor_reads_cases'
                 AND polrelid = 'blotbook.cases'::regclass) THEN
    CREATE POLICY supervisor_reads_cases ON blotbook.cases FOR SELECT TO blotbook_supervisor
      USING (true);
  END IF;
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_policy WHERE polname = 'officer_reads_own_history'
                 AND polrelid = 'blotbook.case_history'::regclass) THEN
    CREATE POLICY officer_reads_own_history ON blotbook.case_history FOR SELECT
      TO blotbook_officer USING (officer = session_user AND (SELECT blotbook.name_is_callers()));
  END IF;
  IF NOT EXISTS (SELECT FROM pg_catalog.pg_policy WHERE polname = 'supervisor_reads_history'
                 AND polrelid = 'blotbook.case_history'::regclass) THEN
    CREATE POLICY supervisor_reads_history ON blotbook.case_history FOR SELECT
      TO blotbook_supervisor USING (true);
  END IF;

  -- Rights: reading for both groups, the officers' functions for officers, nothing else
  -- for anyone.
  PERFORM pg_temp.blotbook_grant('SCHEMA', 'blotbook', grantee, wanted)
    FROM (VALUES ('PUBLIC', '{}'::text[]), ('blotbook_officer', '{USAGE}'),
                 ('blotbook_supervisor', '{USAGE}')) AS rights (grantee, wanted);
  PERFORM pg_temp.blotbook_grant('TABLE', 'blotbook.' || tables.name, rights.grantee,
                                 CASE WHEN tables.readable AND rights.grantee <> 'PUBLIC'
                                      THEN '{SELECT}'::text[] ELSE '{}' END)
    FROM (VALUES ('schema_version', true), ('cases', true), ('case_history', true),
                 ('officers', false), ('year_claims', false), ('year_marks', false),
                 ('case_changes', false)) AS tables (name, readable),
         (VALUES ('PUBLIC'), ('blotbook_officer'), ('blotbook_supervisor')) AS rights (grantee);
  PERFORM pg_temp.blotbook_grant('FUNCTION', 'blotbook.' || functions.signature,
                                 rights.grantee,
                                 CASE WHEN functions.officers AND rights.grantee = 'blotbook_officer'
                                      THEN '{EXECUTE}'::text[] ELSE '{}' END)
    FROM (VALUES ('checked_officer()', false), ('name_is_callers()', true),
                 ('claim_year(integer, integer)', true), ('release_year(integer)', true),
                 ('write_case(integer, integer, text, bigint, text, text, text, text, text, '
                  'text, text, text, text, text, text, text, text, text, date, date)', true),
                 ('write_year(integer, integer[], text[], bigint[], text[], text[], text[], '
                  'text[], text[], text[], text[], text[], text[], text[], text[], text[], '
                  'text[], text[], date[], date[])', true),
                 ('officers_restored()', false), ('keep_case_history()', false),
                 ('note_case_change()', false), ('year_mark(integer)', true),
                 ('open_year(integer, integer)', true),
                 ('cases_changed_since(integer, bigint, bigint)', true))
           AS functions (signature, officers),
         (VALUES ('PUBLIC'), ('blotbook_officer'), ('blotbook_supervisor')) AS rights (grantee);
EXCEPTION WHEN lock_not_available THEN
  GET STACKED DIAGNOSTICS context = PG_EXCEPTION_CONTEXT;
  RAISE EXCEPTION 'department.sql changed nothing: another session holds a lock on what it '
                  'had to change, and did not give it up within %',
                  pg_catalog.current_setting('lock_timeout')
    USING DETAIL = context,
          HINT = 'apply it again once that session is done (pg_stat_activity shows it)';
END $apply$;
